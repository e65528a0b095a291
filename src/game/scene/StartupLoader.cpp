/*
 * Asks the scene manager for NextScene as soon as the component starts.
 */
#include "game/scene/StartupLoader.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"

namespace game {

void StartupLoader::Start() { Services().Scenes().LoadScene(NextScene); }

} // namespace game
