/*
 * Sets the texture origin from the time since Start instead of adding up steps, so frame rate
 * causes no drift. At the default 0.1 it stands at 0.5 after five seconds.
 */
#include "game/presentation/RawImageSlide.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/time/FrameTime.h"
#include "engine/ui/Image.h"

namespace game {

void RawImageSlide::Start() { _startTime = Services().Time().Time; }

void RawImageSlide::Update() {
  auto* image = Object().GetComponent<engine::Image>();
  if (!image) return;
  const float since = static_cast<float>(Services().Time().Time - _startTime);
  image->UvRect = {since * offset.x, since * offset.y, image->UvRect.z, image->UvRect.w};
}

} // namespace game
