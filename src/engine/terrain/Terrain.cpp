/*
 * Keeps integer densities for a square grid, one flat array per prototype, along with a record of
 * which cells changed. The setters write first and then hand the touched rectangle to Changed,
 * which numbers it and stores it in a ring of 16. ChangedSince merges the entries a watcher has
 * not yet seen into one rectangle. Layer indices and rectangles are checked by asserts alone, so
 * callers must pass valid ones.
 */
#include "engine/terrain/Terrain.h"

#include "engine/scene/RenderRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Terrain::SetDetailLayout(int resolution, std::vector<DetailPrototype> prototypes) {
  assert(resolution >= 0 && "a detail resolution is a count of cells");
  _resolution = resolution;
  _prototypes = std::move(prototypes);
  // The cast comes before the product, so the cell count is computed in size_t and not in int.
  _layers.assign(_prototypes.size(), std::vector<int>(static_cast<size_t>(resolution) * resolution, 0));
  Changed({0, 0, _resolution, _resolution});
}

glm::vec2 Terrain::WorldPosition() const {
  const glm::vec3 p = Object().Position();
  return {p.x, p.z};
}

void Terrain::SetDetailPrototype(int layer, DetailPrototype prototype) {
  assert(layer >= 0 && layer < DetailLayerCount() && "no such detail layer");
  _prototypes[static_cast<size_t>(layer)] = std::move(prototype);
  Changed({0, 0, _resolution, _resolution});
}

std::vector<int>& Terrain::Layer(int layer) {
  assert(layer >= 0 && layer < DetailLayerCount() && "no such detail layer");
  return _layers[static_cast<size_t>(layer)];
}

std::span<const int> Terrain::DetailLayer(int layer) const {
  assert(layer >= 0 && layer < DetailLayerCount() && "no such detail layer");
  return _layers[static_cast<size_t>(layer)];
}

int Terrain::Detail(int layer, int x, int z) const {
  assert(x >= 0 && x < _resolution && z >= 0 && z < _resolution && "cell outside the terrain");
  return DetailLayer(layer)[static_cast<size_t>(x) + static_cast<size_t>(_resolution) * z];
}

bool Terrain::Contains(DetailRect rect) const {
  return rect.X >= 0 && rect.Z >= 0 && rect.Width >= 0 && rect.Height >= 0 && rect.X + rect.Width <= _resolution &&
         rect.Z + rect.Height <= _resolution;
}

void Terrain::GetDetailLayer(int layer, DetailRect rect, std::span<int> out) const {
  assert(Contains(rect) && "rectangle outside the terrain");
  assert(out.size() == static_cast<size_t>(rect.Width) * rect.Height && "one value per cell of the rectangle");
  const std::span<const int> cells = DetailLayer(layer);
  for (int z = 0; z < rect.Height; ++z) {
    // With N = 8 and rect {2, 3, 4, 2}, z = 1 starts at 2 + 8·4 = 34 and fills out[4] to out[7].
    const auto row = cells.begin() + rect.X + static_cast<ptrdiff_t>(_resolution) * (rect.Z + z);
    std::copy(row, row + rect.Width, out.begin() + static_cast<ptrdiff_t>(rect.Width) * z);
  }
}

void Terrain::SetDetailLayer(int layer, std::span<const int> values) {
  std::vector<int>& cells = Layer(layer);
  assert(values.size() == cells.size() && "a whole layer is N × N values");
  std::copy(values.begin(), values.end(), cells.begin());
  Changed({0, 0, _resolution, _resolution});
}

std::span<int> Terrain::EditDetailLayer(int layer) {
  std::vector<int>& cells = Layer(layer);
  // Counted before the caller writes: edits made after a watcher has read the new count need
  // another call to be noticed.
  Changed({0, 0, _resolution, _resolution});
  return cells;
}

void Terrain::SetDetailLayer(int layer, DetailRect rect, std::span<const int> values) {
  assert(Contains(rect) && "rectangle outside the terrain");
  assert(values.size() == static_cast<size_t>(rect.Width) * rect.Height && "one value per cell of the rectangle");
  std::vector<int>& cells = Layer(layer);
  for (int z = 0; z < rect.Height; ++z) {
    const auto row = values.begin() + static_cast<ptrdiff_t>(rect.Width) * z;
    std::copy(row, row + rect.Width, cells.begin() + rect.X + static_cast<ptrdiff_t>(_resolution) * (rect.Z + z));
  }
  // An empty rectangle writes nothing, so it neither wakes watchers nor uses up a history slot.
  if (!rect.Empty()) Changed(rect);
}

void Terrain::Changed(DetailRect rect) {
  ++_changeCount;
  // Change 17 lands in slot 1, over change 1.
  _history[_changeCount % HistorySize] = rect;
}

DetailRect Terrain::ChangedSince(uint64_t since) const {
  if (since >= _changeCount) return {};
  // Exactly 16 changes behind still works: at count 17, since = 1 needs changes 2 to 17, all held.
  // since = 0 also needs change 1, already overwritten.
  if (_changeCount - since > HistorySize) return {0, 0, _resolution, _resolution};
  // Starts inside out, so the first rectangle merged sets the bounds.
  int x0 = _resolution, z0 = _resolution, x1 = 0, z1 = 0;
  for (uint64_t change = since + 1; change <= _changeCount; ++change) {
    const DetailRect& r = _history[change % HistorySize];
    x0 = std::min(x0, r.X);
    z0 = std::min(z0, r.Z);
    x1 = std::max(x1, r.X + r.Width);
    z1 = std::max(z1, r.Z + r.Height);
  }
  if (x1 <= x0 || z1 <= z0) return {};
  // The bounding box may take in unchanged cells: {1, 1, 2, 2} and {5, 0, 1, 1} give {1, 0, 5, 3},
  // 15 cells for 5 changed.
  return {x0, z0, x1 - x0, z1 - z0};
}

void Terrain::OnEnable() { Services().RenderRegistry().Terrains.Add(this); }
void Terrain::OnDisable() { Services().RenderRegistry().Terrains.Remove(this); }

} // namespace engine
