#pragma once
// A farm's sign in the base, at the farm's spot beside its panel, so the way to each field shows
// from afar: a board on two posts, tilted back toward the base camera, with the crop's icon, the
// farm's name (the stored "FarmName", which the game manager writes on every farm-name sign) and,
// under it, the field's own name. BaseArea/FarmSigns/<FarmID>, its face "Board/Face" holding
// "Name", "IconRing/Icon" and "FieldName".
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/content/FarmDef.h"

#include <glm/glm.hpp>

namespace game {

// From the farm's panel position: east of its volume, toward the path the farmer comes by, and
// a step north of where it walks in.
inline constexpr glm::vec3 FarmSignOffset{3.4f, 0.0f, -1.4f};

// Builds the sign under `signs` (an object at the world's origin) and answers its name text.
engine::Text& BuildFarmSign(engine::SceneObject& signs, const FarmDef& def);

} // namespace game
