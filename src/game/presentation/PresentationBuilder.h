#pragma once
// The presentation's objects in the game scene: music, sound, particles, the base as the player
// sees it and the screen overlay with its managers.
#include "game/core/SceneAssembly.h"

namespace game {

// Once per process, in the objects that outlive scene loads.
void BuildMusic(SceneAssembly& assembly);
// Fills Sound; reads the areas.
void BuildSound(SceneAssembly& assembly);
void BuildParticles(SceneAssembly& assembly);
// Camera, sunlight, ground and buildings; reads BaseArea.
void BuildBaseView(SceneAssembly& assembly);
// Fills Canvas, with the warning shown while progress cannot be saved; reads Wallet.
void BuildScreen(SceneAssembly& assembly);
// Last of all: the world-space widgets go on the in-world layer, which the input dispatcher does
// not reach; the in-world tap relay clicks their buttons.
void BuildInWorldWidgetLayer(SceneAssembly& assembly);

} // namespace game
