#pragma once
// The presentation's objects in the game scene: music, sound, particles, the base as the player
// sees it and the screen overlay with its managers.
#include "game/core/SceneAssembly.h"

namespace game {

// Once per process, in the objects that outlive scene loads.
void BuildMusic(SceneAssembly& assembly);
// Fills Sound; reads the areas.
void BuildSound(SceneAssembly& assembly);
// Adds the cloud burst to the core managers' object pool.
void BuildParticles(SceneAssembly& assembly);
// Hands the harvester's engine source to the sound manager, which stops it with the field's
// effects; reads Sound and Harvester.
void BuildHarvesterSound(SceneAssembly& assembly);
// Camera, sunlight, ground and buildings; reads BaseArea.
void BuildBaseView(SceneAssembly& assembly);
// Fills Canvas, with the warning shown while progress cannot be saved; reads Wallet.
void BuildScreen(SceneAssembly& assembly);
// Last of all: the world-space widgets go on the in-world layer, which the input dispatcher does
// not reach; the in-world tap relay clicks their buttons.
void BuildInWorldWidgetLayer(SceneAssembly& assembly);

// The field page's button that swaps the field camera for the cabin's: Canvas/FieldPage/CameraSwitchButton.
// Reads Canvas and the screen's UI manager, whose _fpsCamBtn it fills.
void BuildCameraSwitch(SceneAssembly& assembly);

} // namespace game
