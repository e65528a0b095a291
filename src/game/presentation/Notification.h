#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

// Announces a new friend on its label.
class Notification : public engine::Component {
public:
  engine::Ref<engine::Text> outPutText;
  void OutPutNotification(const std::string& text);
};

} // namespace game
