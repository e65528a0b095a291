#pragma once
// Layout groups place the active children of their object, in hierarchy order, inside the
// object's rectangle less Padding: a column (vertical), a row (horizontal) or a grid of equal
// cells. They drive the children's anchors to the group's top-left corner, their position and,
// where stated, their size; inactive children, and children without a RectTransform, are
// left alone. Children keep their own SizeDelta as their size unless the group controls it.
// The block of children sits in the padded area by ChildAlignment.
#include "engine/scene/Component.h"
#include "engine/ui/LayoutValue.h"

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
  bool operator==(const RectOffset&) const = default;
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
  LayoutValue<RectOffset, LayoutGroup> Padding{this, {}};
  LayoutValue<LayoutAlignment, LayoutGroup> ChildAlignment{this, LayoutAlignment::UpperLeft};
  // The group's own size along its flow (height of a column, width of a row, height of a grid)
  // is set to fit its children and padding, as a list in a scroll view needs.
  LayoutValue<bool, LayoutGroup> FitContent{this, false};

  // A setting changed: the next layout arranges the children again.
  void MarkLayoutChanged();
  void OnEnable() override;
  void OnDisable() override;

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
  LayoutValue<float, LayoutGroup> Spacing{this, 0.0f};
  // Children take the padded width.
  LayoutValue<bool, LayoutGroup> ControlChildWidth{this, false};

  glm::vec2 PreferredSize(std::span<RectTransform* const> children, glm::vec2 ownSize) const override;
  glm::bvec2 FitAxes() const override { return {false, true}; }
  void Arrange(std::span<RectTransform* const> children, glm::vec2 ownSize) const override;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
  LayoutValue<float, LayoutGroup> Spacing{this, 0.0f};
  // Children take the padded height.
  LayoutValue<bool, LayoutGroup> ControlChildHeight{this, false};

  glm::vec2 PreferredSize(std::span<RectTransform* const> children, glm::vec2 ownSize) const override;
  glm::bvec2 FitAxes() const override { return {true, false}; }
  void Arrange(std::span<RectTransform* const> children, glm::vec2 ownSize) const override;
};

// Cells of CellSize fill rows left to right, top to bottom. ColumnCount 0 fits as many columns
// as the padded width holds (at least one).
class GridLayoutGroup : public LayoutGroup {
public:
  LayoutValue<glm::vec2, LayoutGroup> CellSize{this, glm::vec2(100.0f)};
  LayoutValue<glm::vec2, LayoutGroup> Spacing{this, glm::vec2(0.0f)};
  LayoutValue<int, LayoutGroup> ColumnCount{this, 0};

  int Columns(size_t childCount, glm::vec2 ownSize) const;
  glm::vec2 PreferredSize(std::span<RectTransform* const> children, glm::vec2 ownSize) const override;
  glm::bvec2 FitAxes() const override { return {false, true}; }
  void Arrange(std::span<RectTransform* const> children, glm::vec2 ownSize) const override;
};

} // namespace engine
