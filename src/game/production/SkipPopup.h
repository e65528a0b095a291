#pragma once
// The pop-up offering to end a garden's or a tree's wait for a rewarded video. The garden or tree
// that opened it is CurrentSkipMachine; a watched video calls its SkipRWComplete, which hides the
// pop-up again.
#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace game {

struct Resource;

// What a rewarded video can ripen at once.
class SkipTarget {
public:
  virtual void SkipRWComplete() = 0;

protected:
  ~SkipTarget() = default;
};

class SkipPopup : public engine::Singleton<SkipPopup> {
public:
  engine::Ref<engine::Text> SkipPopupText;
  engine::Ref<engine::Text> SkipPopupCountText;
  engine::Ref<engine::Image> SkipPopupIcon;
  // The garden or tree the pop-up speaks for; null while none asked.
  engine::Ref<engine::Component> CurrentSkipMachine;

  // Shows the pop-up for that target: its title, its count text and its resource's icon.
  void ShowSkipPopup(engine::Component& target, std::string_view title, std::string_view count, const Resource* icon);
  void HideSkipPopup();
  // The video button: asks for a rewarded video; once it is watched, the target ripens.
  void VideoBtn();
  // The watched-video reply: SkipRWComplete of the current target, if it still stands.
  void RewardWatched();
};

} // namespace game
