#pragma once
// A square piece of ground whose plants are detail layers: one integer density per cell and per
// detail prototype, over an N × N grid of cells. The terrain's corner at cell (0, 0) is its
// object's world position (x and z); Size is its extent along world x and z in world units, so a
// cell is Size / N wide. Cell (x, z) sits at flat index x + N·z in every layer and in every span
// taken or given here (rows of constant z, x inner).
//
// The renderer watches ChangeCount and asks ChangedSince for the cells to redraw, so an update of
// a few cells costs a few cells. An enabled terrain is listed in the render registry.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct DetailPrototype {
  // A texture the renderer knows by name; empty draws the colour alone.
  std::string Texture;
  glm::vec4 Colour{1.0f};
};

// Cells [X, X + Width) × [Z, Z + Height).
struct DetailRect {
  int X = 0;
  int Z = 0;
  int Width = 0;
  int Height = 0;
  bool Empty() const { return Width <= 0 || Height <= 0; }
  bool operator==(const DetailRect&) const = default;
};

class Terrain : public Component {
public:
  // World units along x and z.
  glm::vec2 Size{1.0f};

  // Replaces the prototypes and the grid: one layer per prototype, N × N cells, all 0.
  void SetDetailLayout(int resolution, std::vector<DetailPrototype> prototypes);
  int DetailResolution() const { return _resolution; }
  int DetailLayerCount() const { return static_cast<int>(_prototypes.size()); }
  // The corner at cell (0, 0), world x and z.
  glm::vec2 WorldPosition() const;
  glm::vec2 CellSize() const { return _resolution > 0 ? Size / static_cast<float>(_resolution) : glm::vec2(0.0f); }

  const std::vector<DetailPrototype>& DetailPrototypes() const { return _prototypes; }
  // Changes the texture or colour of one prototype; the whole grid counts as changed.
  void SetDetailPrototype(int layer, DetailPrototype prototype);

  // A whole layer, N × N values, read without a copy.
  std::span<const int> DetailLayer(int layer) const;
  int Detail(int layer, int x, int z) const;
  // Copies the rectangle's cells into `out` (Width × Height values, rows of constant z).
  void GetDetailLayer(int layer, DetailRect rect, std::span<int> out) const;
  // Sets a whole layer (N × N values).
  void SetDetailLayer(int layer, std::span<const int> values);
  // Sets the rectangle's cells from `values` (Width × Height values, rows of constant z).
  void SetDetailLayer(int layer, DetailRect rect, std::span<const int> values);
  // A whole layer to write in place, N × N values; the whole grid counts as changed. The span
  // lasts until the layout changes.
  std::span<int> EditDetailLayer(int layer);

  // Grows by one with every change to a layer or a prototype.
  uint64_t ChangeCount() const { return _changeCount; }
  // The cells changed after the moment ChangeCount read `since`, in one rectangle; empty when
  // nothing changed. When `since` is older than the terrain remembers, the whole grid.
  DetailRect ChangedSince(uint64_t since) const;

  // Joins and leaves the render registry's terrains.
  void OnEnable() override;
  void OnDisable() override;

private:
  std::vector<int>& Layer(int layer);
  void Changed(DetailRect rect);
  bool Contains(DetailRect rect) const;

  int _resolution = 0;
  std::vector<DetailPrototype> _prototypes;
  std::vector<std::vector<int>> _layers;
  uint64_t _changeCount = 0;
  // The last few changes, so a watcher a few changes behind redraws only what they touched.
  static constexpr size_t HistorySize = 16;
  std::array<DetailRect, HistorySize> _history{};
};

} // namespace engine
