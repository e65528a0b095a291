/*
 * Measures and places the children of a column, row or grid. PreferredSize gives the block of
 * children plus padding; Arrange takes the padding off again, gets the aligned corner from
 * BlockStart and hands each child to Place, which writes its anchors, size and position. Both must
 * use the same sizes and spacing, or the block is aligned by a size it does not have. Positions
 * run from the top-left corner with y down until Place turns them y up.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void LayoutGroup::MarkLayoutChanged() {
  if (auto* rect = Object().GetComponent<RectTransform>()) rect->MarkLayoutChanged();
}

void LayoutGroup::OnEnable() { RectTransform::NoticeComponentsChanged(Object()); }

void LayoutGroup::OnDisable() { RectTransform::NoticeComponentsChanged(Object()); }

glm::vec2 LayoutGroup::AlignmentFraction() const {
  // The enum lists rows of three, so its order matters: MiddleRight is 5, column 2 and row 1,
  // giving (1, 0.5).
  const int index = static_cast<int>(ChildAlignment.Get());
  return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

glm::vec2 LayoutGroup::BlockStart(glm::vec2 blockSize, glm::vec2 ownSize) const {
  const glm::vec2 area{ownSize.x - Padding.Get().Left - Padding.Get().Right,
                       ownSize.y - Padding.Get().Top - Padding.Get().Bottom};
  // A block 120 wide in an area of 200 leaves 80 free, so centring adds 40 to the left padding. A
  // block larger than the area makes this negative and sticks out.
  return glm::vec2(Padding.Get().Left, Padding.Get().Top) + (area - blockSize) * AlignmentFraction();
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
  // Equal anchors make SizeDelta the plain size. A 100 x 40 child with a centred pivot at topLeft
  // (10, 20) gets position (60, -40).
  child.AnchorMin = child.AnchorMax = {0.0f, 1.0f};
  child.SizeDelta = size;
  // The pivot's offset from the anchor (the group's top-left corner), y up.
  child.AnchoredPosition = {topLeft.x + size.x * child.Pivot.Get().x,
                            -(topLeft.y + size.y * (1.0f - child.Pivot.Get().y))};
}

glm::vec2 VerticalLayoutGroup::PreferredSize(std::span<RectTransform* const> children, glm::vec2 ownSize) const {
  glm::vec2 size{0.0f};
  for (const RectTransform* child : children) {
    size.x = std::max(size.x, child->SizeDelta.Get().x);
    size.y += child->SizeDelta.Get().y;
  }
  if (ControlChildWidth) size.x = ownSize.x - Padding.Get().Left - Padding.Get().Right;
  // There is one gap fewer than children; the guard keeps the unsigned size() - 1 from wrapping on
  // an empty list.
  if (!children.empty()) size.y += Spacing * static_cast<float>(children.size() - 1);
  return size + glm::vec2(Padding.Get().Left + Padding.Get().Right, Padding.Get().Top + Padding.Get().Bottom);
}

void VerticalLayoutGroup::Arrange(std::span<RectTransform* const> children, glm::vec2 ownSize) const {
  const glm::vec2 padding{Padding.Get().Left + Padding.Get().Right, Padding.Get().Top + Padding.Get().Bottom};
  const glm::vec2 block = PreferredSize(children, ownSize) - padding;
  const glm::vec2 start = BlockStart(block, ownSize);
  // Narrower children are aligned inside the block by the same fraction: a centred child 60 wide
  // in a block of 100 moves 20 right.
  const float column = AlignmentFraction().x;
  float y = start.y;
  for (RectTransform* child : children) {
    const glm::vec2 size{ControlChildWidth ? block.x : child->SizeDelta.Get().x, child->SizeDelta.Get().y};
    Place(*child, {start.x + (block.x - size.x) * column, y}, size);
    y += size.y + Spacing;
  }
}

// The column's measure with the axes swapped: widths add up, and the tallest child sets the height
// unless ControlChildHeight is on.
glm::vec2 HorizontalLayoutGroup::PreferredSize(std::span<RectTransform* const> children, glm::vec2 ownSize) const {
  glm::vec2 size{0.0f};
  for (const RectTransform* child : children) {
    size.x += child->SizeDelta.Get().x;
    size.y = std::max(size.y, child->SizeDelta.Get().y);
  }
  if (ControlChildHeight) size.y = ownSize.y - Padding.Get().Top - Padding.Get().Bottom;
  if (!children.empty()) size.x += Spacing * static_cast<float>(children.size() - 1);
  return size + glm::vec2(Padding.Get().Left + Padding.Get().Right, Padding.Get().Top + Padding.Get().Bottom);
}

void HorizontalLayoutGroup::Arrange(std::span<RectTransform* const> children, glm::vec2 ownSize) const {
  const glm::vec2 padding{Padding.Get().Left + Padding.Get().Right, Padding.Get().Top + Padding.Get().Bottom};
  const glm::vec2 block = PreferredSize(children, ownSize) - padding;
  const glm::vec2 start = BlockStart(block, ownSize);
  // With ControlChildHeight each child is as tall as the block, so this fraction then shifts
  // nothing.
  const float row = AlignmentFraction().y;
  float x = start.x;
  for (RectTransform* child : children) {
    const glm::vec2 size{child->SizeDelta.Get().x, ControlChildHeight ? block.y : child->SizeDelta.Get().y};
    Place(*child, {x, start.y + (block.y - size.y) * row}, size);
    x += size.x + Spacing;
  }
}

int GridLayoutGroup::Columns(size_t childCount, glm::vec2 ownSize) const {
  if (ColumnCount > 0) return ColumnCount;
  const float width = ownSize.x - Padding.Get().Left - Padding.Get().Right;
  const float step = CellSize.Get().x + Spacing.Get().x;
  // The last column needs no spacing after it, so one is added to the width first: width 320,
  // cells 100 and spacing 10 give 330 / 110 = 3. The 1e-4 keeps rounding error from losing a
  // column on an exact fit.
  const int fit = step > 0.0f ? static_cast<int>(std::floor((width + Spacing.Get().x) / step + 1e-4f)) : 1;
  // At least 1, since callers divide by the result; the inner max keeps the clamp's bounds in
  // order when there are no children.
  return std::clamp(fit, 1, std::max(1, static_cast<int>(childCount)));
}

glm::vec2 GridLayoutGroup::PreferredSize(std::span<RectTransform* const> children, glm::vec2 ownSize) const {
  const glm::vec2 padding{Padding.Get().Left + Padding.Get().Right, Padding.Get().Top + Padding.Get().Bottom};
  if (children.empty()) return padding;
  // A fixed ColumnCount can exceed the children: 2 children with ColumnCount 4 are measured, and
  // so aligned, as two cells wide.
  const int columns = std::min(Columns(children.size(), ownSize), static_cast<int>(children.size()));
  // Rounds up: 7 children in 3 columns need 9 / 3 = 3 rows.
  const int rows =
      static_cast<int>((children.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
  return padding +
         glm::vec2(CellSize.Get().x * static_cast<float>(columns) + Spacing.Get().x * static_cast<float>(columns - 1),
                   CellSize.Get().y * static_cast<float>(rows) + Spacing.Get().y * static_cast<float>(rows - 1));
}

void GridLayoutGroup::Arrange(std::span<RectTransform* const> children, glm::vec2 ownSize) const {
  if (children.empty()) return;
  const glm::vec2 padding{Padding.Get().Left + Padding.Get().Right, Padding.Get().Top + Padding.Get().Bottom};
  const glm::vec2 start = BlockStart(PreferredSize(children, ownSize) - padding, ownSize);
  const int columns = Columns(children.size(), ownSize);
  for (size_t i = 0; i < children.size(); ++i) {
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    Place(*children[i], start + glm::vec2(column, row) * (CellSize.Get() + Spacing.Get()), CellSize);
  }
}

} // namespace engine
