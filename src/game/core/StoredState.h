#pragma once
// The stored-state store of the running game. Stored properties read and write through it at
// every access; nothing is cached, so a written value is durable at the end of the frame.
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"

namespace game {

inline engine::KeyValueStore& Store() { return engine::Engine::Current().Store(); }

} // namespace game
