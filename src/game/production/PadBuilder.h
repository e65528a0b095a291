#pragma once
// The payment pads of content/pads.json, built after the farms, machines and gardens they serve.
#include "game/core/SceneAssembly.h"

namespace game {

void BuildPads(SceneAssembly& assembly);

} // namespace game
