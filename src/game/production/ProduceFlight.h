#pragma once
// The show of one unit of produce going to the farmer: it falls to the ground with a bounce, swells
// a little, and 1.5 s after it appeared hops onto the farmer and is destroyed. The unit itself is
// credited by the caller when it leaves its source; the show never adds or takes anything, so
// stopping the game during it loses nothing.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <functional>

namespace game {

// Seconds from the produce object's appearance to the end of its hop onto the farmer.
inline constexpr double ProduceFlightSeconds = 2.0;

// Starts the show for an object already placed in the world. When the hop ends, `landed` runs
// (sounds, haptics, the flying icon) and the object is destroyed; if the farmer is gone by the
// time of the hop, the object is destroyed at once and `landed` does not run.
void FlyProduceToPlayer(engine::SceneObject& produce, engine::Ref<engine::SceneObject> player,
                        std::function<void()> landed);

} // namespace game
