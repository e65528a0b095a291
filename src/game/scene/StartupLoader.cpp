#include "game/scene/StartupLoader.h"

#include "engine/core/Engine.h"

namespace game {

void StartupLoader::Start() { engine::Engine::Current().Scenes().LoadScene(NextScene); }

} // namespace game
