/*
 * Shows the wallet's resources as rows in a panel that slides between two heights.
 * SetResourcePanel replaces the rows; after that each ResourceChanged event passes through
 * OnResourceAdd, which shows or hides them by unlock and count and moves the changed one to the
 * front. PanelBtn flips isOpen together with the height and the two button icons.
 */
#include "game/economy/ResourcePanel.h"

#include "engine/haptics/Haptics.h"
#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/HapticFeedback.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceText.h"

namespace game {

void ResourcePanel::Start() {
  if (auto* rect = Object().GetComponent<engine::RectTransform>()) rect->SizeDelta = {Width, ClosedHeight};
  if (auto* wallet = ResourceManager::Instance(Services()))
    Listen(wallet->ResourceChanged, [this](Resource* r) { OnResourceAdd(r); });
  // Runs the toggle once from the closed height, so after Start isOpen is the opposite of its
  // initial value.
  PanelBtn();
  // StartResources is used only if no rows were set before Start.
  if (resourceTexts.empty() && !StartResources.empty()) SetResourcePanel(StartResources);
}

void ResourcePanel::PanelBtn() {
  auto& tweens = Services().Tweens();
  if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
    // A press during a slide stops the running tween, so the new one begins at the height reached
    // so far.
    tweens.Kill(*rect);
    // isOpen still holds the state being left, so true selects the closed height; it is flipped
    // further down.
    const glm::vec2 size = isOpen ? glm::vec2(Width, ClosedHeight) : glm::vec2(Width, OpenHeight);
    engine::Ref<engine::RectTransform> target = engine::RefOf(rect);
    tweens
        .To<glm::vec2>([target] { return target->SizeDelta; }, [target](glm::vec2 v) { target->SizeDelta = v; }, size,
                       0.25, *rect)
        .SetUpdate(engine::TimeBase::Real);
  }
  isOpen = !isOpen;
  if (auto* button = OpenButton.Get()) {
    if (auto* openIcon = button->Child(0)) openIcon->SetActive(isOpen);
    if (auto* closedIcon = button->Child(1)) closedIcon->SetActive(!isOpen);
  }
  HapticFeedback::RigidImpact(Services().Haptics());
}

void ResourcePanel::SetResourcePanel(const std::vector<Resource*>& resources) {
  engine::Scene& scene = Object().OwnerScene();
  for (auto& row : resourceTexts)
    if (auto* text = row.Get()) scene.Destroy(text->Object());
  resourceTexts.clear();
  if (rowTemplate && resourceTextParent) {
    for (Resource* resource : resources) {
      engine::SceneObject& row = scene.Instantiate(*rowTemplate, resourceTextParent.Get());
      auto* text = row.GetComponentInChildren<ResourceText>();
      if (!text) continue;
      text->resource = resource;
      text->isInGame = false;
      if (auto* iconObject = row.Child(0))
        if (auto* icon = iconObject->GetComponent<engine::Image>()) {
          icon->Sprite = resource->IconSprite;
          icon->color = resource->IconColor;
        }
      text->Redraw();
      resourceTexts.push_back(engine::RefOf(text));
    }
  }
  SetResourceTexts();
}

engine::SceneObject* ResourcePanel::RowOf(ResourceText& text) const {
  // The row is the ResourceText's object or the row template's root above it.
  engine::SceneObject* row = &text.Object();
  while (row->Parent() && row->Parent() != resourceTextParent.Get()) row = row->Parent();
  // Hiding and reordering must act on the direct child of resourceTextParent; done on a nested
  // object, they would leave the rest of the row in place.
  return row;
}

void ResourcePanel::SetResourceTexts() {
  bool anyShown = false;
  for (auto& row : resourceTexts) {
    auto* text = row.Get();
    if (!text) continue;
    engine::SceneObject* rowObject = RowOf(*text);
    const bool shown = text->resource && text->resource->Unlocked && text->resource->Count > 0.0f;
    rowObject->SetActive(shown);
    // A row hidden since it was made has not started listening yet: draw it as it appears.
    if (shown) text->Redraw();
    anyShown = anyShown || shown;
  }
  // With no row to show, the button that opens the panel is hidden too.
  if (auto* button = OpenButton.Get()) button->SetActive(anyShown);
}

void ResourcePanel::OnResourceAdd(Resource* resource) {
  // Runs before the null test, so an event without a record still refreshes the rows.
  SetResourceTexts();
  if (!resource) return;
  for (auto& row : resourceTexts) {
    auto* text = row.Get();
    if (!text || !text->resource || text->resource->ID != resource->ID) continue;
    // Only the order among siblings changes; resourceTexts keeps its own, which is why the row is
    // found by ID.
    RowOf(*text)->SetSiblingIndex(0);
    return;
  }
}

} // namespace game
