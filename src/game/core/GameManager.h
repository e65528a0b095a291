#pragma once
// The generic game manager: a singleton with the angle and date helpers.
#include "engine/scene/Singleton.h"
#include "game/core/GameManagerBase.h"

namespace game {

template <typename T>
class GameManager : public engine::Singleton<T>, public GameManagerBase {};

} // namespace game
