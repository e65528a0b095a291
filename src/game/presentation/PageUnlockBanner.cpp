/*
 * Plays a page's unlock from the stored flag to the changed footer button. Play stores the unlock,
 * takes an input hold and puts up the banner; a delayed call then starts JumpIconToFooter, which
 * sends the icon off alone and drops the rest. The routes that give up early and the full flight
 * both end in Finish, which redraws the footer and gives the hold back. The component sits on the
 * footer's own object and finds the footer there.
 */
#include "game/presentation/PageUnlockBanner.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/WidgetKit.h"
#include "game/presentation/MenuFooter.h"
#include "game/presentation/MenuManager.h"
#include "game/presentation/PanelKit.h"

namespace game {

namespace {

// Child 2 its icon, child 3 its text.
const engine::Template& BannerTemplate() {
  using namespace widgets;
  // Play and JumpIconToFooter find the parts by position, so a new child belongs after the text.
  // The card is 16 units smaller than the glow each way, which leaves a gold rim of 8 on every
  // side.
  static const engine::Template banner{"PageUnlockUI", [](engine::SceneObject& root) {
                                         Centered(root, {460.0f, 250.0f}, {0.0f, 80.0f});
                                         auto& glow = Child(root, "Glow");
                                         Stretch(glow);
                                         Fill(glow, Gold, 40.0f).RaycastTarget = false;
                                         auto& card = Child(root, "Card");
                                         Centered(card, {444.0f, 234.0f});
                                         Fill(card, Cream, 34.0f).RaycastTarget = false;
                                         Icon(root, "Icon", "Unlock", {120.0f, 120.0f}, {0.0f, 40.0f});
                                         auto& text = Child(root, "Text");
                                         Centered(text, {420.0f, 56.0f}, {0.0f, -72.0f});
                                         Label(text, "", 36.0f, Ink);
                                       }};
  return banner;
}

} // namespace

MenuFooter* PageUnlockBanner::Footer() const { return Object().GetComponent<MenuFooter>(); }

void PageUnlockBanner::Play(int pageIndex) {
  MenuFooter* footer = Footer();
  Page* page = footer ? footer->FindPage(pageIndex) : nullptr;
  // Leaves before the hold is taken, so a call that plays nothing has nothing to release.
  if (!page || page->isUnlocked(Services())) return;
  if (auto* menu = MenuManager::Instance(Services())) menu->HoldInput();
  // Stored before the animation, so the page stays unlocked if the game stops midway, and a second
  // call for it during the banner does nothing.
  page->UnlockPage(Services());

  engine::SceneObject* canvas = Object().Parent();
  if (!canvas) {
    Finish(nullptr);
    return;
  }
  engine::SceneObject& banner = canvas->OwnerScene().Instantiate(BannerTemplate(), canvas);
  // With no sprite for this page, the template's "Unlock" icon stays.
  if (engine::SceneObject* icon = banner.Child(2))
    if (auto* image = icon->GetComponent<engine::Image>();
        image && pageIndex >= 0 && pageIndex < static_cast<int>(footer->ButtonSprites.size()))
      image->Sprite = footer->ButtonSprites[static_cast<size_t>(pageIndex)];
  if (engine::SceneObject* text = banner.Child(3))
    if (auto* label = text->GetComponent<engine::Text>()) label->text = page->pageName + " UNLOCKED!";

  auto& tweens = Services().Tweens();
  banner.LocalScale = glm::vec3(0.1f);
  tweens.Scale(banner, 1.0f, GrowTime).SetEase(engine::Ease::OutBack).SetUpdate(engine::TimeBase::Real);
  engine::SceneObject* bannerObject = &banner;
  // The hold time counts from now and includes the 0.25 s of growth, so the banner stands at full
  // size for about 1 s. The call is bound to the banner, whose raw pointer it captures.
  tweens.DelayedCall(
      HoldTime, [this, bannerObject, pageIndex] { JumpIconToFooter(*bannerObject, pageIndex); }, engine::TimeBase::Real,
      banner);
}

void PageUnlockBanner::JumpIconToFooter(engine::SceneObject& banner, int pageIndex) {
  engine::SceneObject* icon = banner.Child(2);
  engine::SceneObject* canvas = banner.Parent();
  MenuFooter* footer = Footer();
  engine::SceneObject* target = footer ? footer->ButtonIcon(pageIndex) : nullptr;
  auto* iconRect = icon ? icon->GetComponent<engine::RectTransform>() : nullptr;
  auto* canvasRect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
  auto* targetRect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
  auto& ui = Services().Ui();
  ui.Refresh();
  const auto from = iconRect ? ui.CanvasRectOf(*iconRect) : std::nullopt;
  const auto to = targetRect ? ui.CanvasRectOf(*targetRect) : std::nullopt;
  const auto frame = canvasRect ? ui.CanvasRectOf(*canvasRect) : std::nullopt;
  // Without all three rectangles there is no path to fly. The jump is skipped, but Finish still
  // updates the footer and releases the input.
  if (!from || !to || !frame) {
    banner.OwnerScene().Destroy(banner);
    Finish(nullptr);
    return;
  }

  // Out of the banner onto the canvas, at the same place on the screen.
  icon->SetParent(canvas);
  // With anchors and pivot at the centre, the anchored position is an offset from the canvas
  // centre, the same measure as start and end. For a canvas centred at (500, 900), a button at
  // (300, 100) gives an end of (-200, -800).
  iconRect->AnchorMin = iconRect->AnchorMax = iconRect->Pivot = glm::vec2(0.5f);
  iconRect->SizeDelta = from->Size();
  const glm::vec2 start = from->Center() - frame->Center();
  const glm::vec2 end = to->Center() - frame->Center();
  iconRect->AnchoredPosition = start;
  icon->LocalScale = glm::vec3(1.0f);
  // Only now that the icon has a new parent; destroyed earlier, the banner would take the icon
  // with it.
  banner.OwnerScene().Destroy(banner);

  auto& tweens = Services().Tweens();
  tweens
      .Value(
          0.0f, 1.0f, IconJumpTime,
          [iconRect, start, end](float t) {
            // A parabola on top of the straight path: 0 at both ends, 281.25 at t = 0.25 and the
            // full 375 at t = 0.5. The linear ease keeps t in step with time, so the curve comes
            // from this formula alone.
            const float hop = 4.0f * IconJumpHeight * t * (1.0f - t);
            iconRect->AnchoredPosition = start + (end - start) * t + glm::vec2(0.0f, hop);
          },
          *icon)
      .SetEase(engine::Ease::Linear)
      .SetUpdate(engine::TimeBase::Real)
      .OnComplete([this, icon] { Finish(icon); });
  // Starts 0.015 s late and lasts 0.385 s, so the shrinking ends together with the 0.4 s jump,
  // whose completion destroys the icon.
  tweens.Scale(*icon, 0.1f, IconJumpTime - IconShrinkDelay).SetDelay(IconShrinkDelay).SetUpdate(engine::TimeBase::Real);
}

// Runs once for each hold Play takes; a second run would give back a hold that belongs to another
// sequence. The icon is null when no jump took place.
void PageUnlockBanner::Finish(engine::SceneObject* icon) {
  if (icon) icon->OwnerScene().Destroy(*icon);
  // The page already counts as unlocked, so this redraw swaps the lock for its icon; true also
  // lights the current page's button again.
  if (MenuFooter* footer = Footer()) footer->SetButtons(true);
  if (auto* menu = MenuManager::Instance(Services())) menu->ReleaseInput();
}

PageUnlockBanner& BuildPageUnlockBanner(MenuFooter& footer) { return footer.Object().AddComponent<PageUnlockBanner>(); }

} // namespace game
