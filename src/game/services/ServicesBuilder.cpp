/*
 * Puts one object with the event manager component into the assembled scene.
 */
#include "game/services/ServicesBuilder.h"

#include "game/services/EventManager.h"

namespace game {

void BuildEvents(SceneAssembly& assembly) { assembly.Scene.CreateObject("EventManager").AddComponent<EventManager>(); }

} // namespace game
