#pragma once
// Layout groups place the active children of their object, in hierarchy order, inside the
// object's rectangle less Padding: a column (vertical), a row (horizontal) or a grid of equal
// cells. They drive the children's anchors to the group's top-left corner, their position and,
// where stated, their size; inactive children, and children without a RectTransform, are
// left alone. Children keep their own SizeDelta as their size unless the group controls it.
// The block of children sits in the padded area by ChildAlignment.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <span>

namespace engine {

class RectTransform;
struct UiRect;

struct RectOffset {
  float Left = 0.0f;
  float Right = 0.0f;
  float Top = 0.0f;
  float Bottom = 0.0f;
};

enum class LayoutAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class LayoutGroup : public Component {
public:
  RectOffset Padding;
  LayoutAlignment ChildAlignment = LayoutAlignment::UpperLeft;
  // The group's own size along its flow (height of a column, width of a row, height of a grid)
  // is set to fit its children and padding, as a list in a scroll view needs.
  bool FitContent = false;

  // Canvas units the children need, padding included.
  virtual glm::vec2 PreferredSize(std::span<RectTransform* const> children, glm::vec2 ownSize) const = 0;
  // Which axes FitContent resizes: (1, 0) width, (0, 1) height.
  virtual glm::bvec2 FitAxes() const = 0;
  // Places the children inside a rectangle of ownSize.
  virtual void Arrange(std::span<RectTransform* const> children, glm::vec2 ownSize) const = 0;

protected:
  // Where a block of blockSize starts (left, top) in the padded area of ownSize, measured from
  // the top-left corner with y down.
  glm::vec2 BlockStart(glm::vec2 blockSize, glm::vec2 ownSize) const;
  // Fraction (0, 0.5, 1) of free space before the block, per axis (x: left, y: top).
  glm::vec2 AlignmentFraction() const;
  // Puts a child's rectangle at `topLeft` (from the group's top-left, y down) with `size`.
  static void Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
};

class VerticalLayoutGroup : public LayoutGroup {
public:
  float Spacing = 0.0f;
  // Children take the padded width.
  bool ControlChildWidth = false;

  glm::vec2 PreferredSize(std::span<RectTransform* const> children, glm::vec2 ownSize) const override;
  glm::bvec2 FitAxes() const override { return {false, true}; }
  void Arrange(std::span<RectTransform* const> children, glm::vec2 ownSize) const override;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
  float Spacing = 0.0f;
  // Children take the padded height.
  bool ControlChildHeight = false;

  glm::vec2 PreferredSize(std::span<RectTransform* const> children, glm::vec2 ownSize) const override;
  glm::bvec2 FitAxes() const override { return {true, false}; }
  void Arrange(std::span<RectTransform* const> children, glm::vec2 ownSize) const override;
};

// Cells of CellSize fill rows left to right, top to bottom. ColumnCount 0 fits as many columns
// as the padded width holds (at least one).
class GridLayoutGroup : public LayoutGroup {
public:
  glm::vec2 CellSize{100.0f};
  glm::vec2 Spacing{0.0f};
  int ColumnCount = 0;

  int Columns(size_t childCount, glm::vec2 ownSize) const;
  glm::vec2 PreferredSize(std::span<RectTransform* const> children, glm::vec2 ownSize) const override;
  glm::bvec2 FitAxes() const override { return {false, true}; }
  void Arrange(std::span<RectTransform* const> children, glm::vec2 ownSize) const override;
};

} // namespace engine
