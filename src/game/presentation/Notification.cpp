/*
 * Puts the given text and a fixed phrase on the label, if set.
 */
#include "game/presentation/Notification.h"

namespace game {

void Notification::OutPutNotification(const std::string& text) {
  if (auto* label = outPutText.Get()) label->text = text + "  Is Now Your Friend";
}

} // namespace game
