#pragma once
// The message banner across the top of the screen ("Canvas/MessageTextPanel", its text
// "Content/MessageText"); its first child is what is scaled.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <functional>
#include <string_view>

namespace game {

class MessageBanner : public engine::Component {
public:
  static constexpr float ShownSeconds = 2.0f; // real seconds a banner stays

  engine::Ref<engine::Text> MessageText;

  // `text` in `textColor` for 2 s of real time; each call hides the banner (and calls its own
  // onComplete) 2 s after itself, so a later text within 2 s goes with the earlier hide.
  void Show(std::string_view text, glm::vec4 textColor, std::function<void()> onComplete = {});
};

MessageBanner& BuildMessageBanner(engine::SceneObject& canvas);

} // namespace game
