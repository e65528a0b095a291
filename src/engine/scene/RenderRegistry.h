#pragma once
// The drawable components that are enabled and active right now, in the order they became so.
// Components join in OnEnable and leave in OnDisable (which every destruction runs first), so
// the renderer never walks the scene tree and never sees a destroyed component. One per engine,
// reached through the services. It sits with the services record rather than the renderer, so a
// module whose components are drawn (a terrain's detail layers) lists them without depending on
// what draws them.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Camera;
class DirectionalLight;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class Picture;
class Terrain;

template <typename T> class ActiveList {
public:
  void Add(T* item) {
    assert(std::find(_items.begin(), _items.end(), item) == _items.end() && "component listed twice");
    _items.push_back(item);
  }
  // Keeps the order of the rest, so draw order follows enable order.
  void Remove(T* item) { std::erase(_items, item); }
  std::span<T* const> Items() const { return _items; }
  bool Empty() const { return _items.empty(); }

private:
  std::vector<T*> _items;
};

struct RenderRegistry {
  ActiveList<MeshRenderer> Meshes;
  ActiveList<Camera> Cameras;
  ActiveList<DirectionalLight> Lights;
  ActiveList<ParticleSystem> Particles;
  ActiveList<Terrain> Terrains;
  ActiveList<Picture> Pictures;
  // Moves on whenever a picture is enabled or retaken: a renderer that has seen this stamp has no
  // picture to draw.
  uint64_t PictureStamp = 0;
  ActiveList<LineRenderer> Lines;
};

} // namespace engine
