#pragma once
// The skip pop-up of a garden, tree or machine: a video skips its waiting time
// ("Canvas/SkipPopup", its content "Frame" with "VideoButton" and "CloseButton").
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/PopPanel.h"

#include <functional>
#include <string_view>

namespace game {

struct Resource;

class SkipPopup : public PopPanel {
public:
  // Written by the caller, or by Show with a requester.
  engine::Ref<engine::Text> SkipPopupText;
  engine::Ref<engine::Text> SkipPopupCountText;
  engine::Ref<engine::Image> SkipPopupIcon;

  // Opens as the fields stand; the walking player stops.
  void Show();
  // Writes the title, the count and the resource's icon, keeps the requester and what its video
  // pays, then opens.
  void Show(engine::SceneObject& requester, std::string_view title, std::string_view count, const Resource* icon,
            std::function<void()> onVideoWatched);
  // The video button: asks the video router, handing over the requester's completion.
  void SkipRW();
  // The garden, tree or machine whose pop-up is open, or null.
  engine::SceneObject* Requester() const { return _requester.Get(); }
  // Forgets the requester, closes the pop-up; the player may walk again.
  void Hide();

private:
  engine::Ref<engine::SceneObject> _requester;
  std::function<void()> _watched;
};

SkipPopup& BuildSkipPopup(engine::SceneObject& canvas);

} // namespace game
