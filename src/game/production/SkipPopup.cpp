#include "game/production/SkipPopup.h"

#include "engine/scene/SceneObject.h"
#include "game/economy/Resource.h"
#include "game/presentation/MenuManager.h"

#include <string>

namespace game {

namespace {

// The game has no rewarded-video router yet: the request is answered as a watched video at once.
// When the router comes, this asks it to play a video and hand the reward back to RewardWatched.
void RequestSkipVideo(SkipPopup& popup) { popup.RewardWatched(); }

} // namespace

void SkipPopup::ShowSkipPopup(engine::Component& target, std::string_view title, std::string_view count,
                              const Resource* icon) {
  CurrentSkipMachine = engine::RefOf(&target);
  if (auto* text = SkipPopupText.Get()) text->text = std::string(title);
  if (auto* text = SkipPopupCountText.Get()) text->text = std::string(count);
  if (auto* image = SkipPopupIcon.Get(); image && icon) {
    image->Sprite = icon->IconSprite;
    image->color = icon->IconColor;
  }
  MenuManager::OpenPanel(Object());
}

void SkipPopup::HideSkipPopup() {
  if (Object().ActiveSelf()) MenuManager::HidePanel(Object());
}

void SkipPopup::VideoBtn() { RequestSkipVideo(*this); }

void SkipPopup::RewardWatched() {
  auto* target = dynamic_cast<SkipTarget*>(CurrentSkipMachine.Get());
  if (target == nullptr) {
    HideSkipPopup();
    return;
  }
  target->SkipRWComplete();
}

} // namespace game
