#pragma once
// The harvester's and the wagon's bodies, drawn from the renderer's primitives and laid out as
// their components expect their nodes. Every body faces +z (the driving direction), its origin on
// the ground; a wagon's origin is its hitch, its bed behind it.
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/content/VehicleDefs.h"

#include <vector>

namespace game {

class CarModel;
class GrassCutter;
class WagonModel;

// A harvester body under parent, hidden: child 0 the body and cabin, 1 the four wheel mounts,
// 2 the tail lights (which go to the wagon when one is hitched), 3 the hitch point.
CarModel& BuildCarModel(engine::Scene& scene, engine::SceneObject& parent, const CarDef& def, int index);

// The cutter assembly's cutter under cutterPart: its mesh (widening with the size's shape
// weight), its reel as first child, and one node per outline point of every size.
GrassCutter& BuildCutter(engine::Scene& scene, engine::SceneObject& cutterPart, const std::vector<CutterLevelDef>& sizes);

// The nodes of the cabin on the harvester: they are filled into the controller's fields by the
// caller.
struct CabinNodes {
  engine::SceneObject* CameraRig = nullptr; // child 1 turns with the stick; the cabin camera below it
  engine::Camera* Lens = nullptr;           // on a hidden object until the camera switch shows it
  engine::SceneObject* SteeringWheel = nullptr;
  engine::SceneObject* Lever = nullptr;
};
CabinNodes BuildCabin(engine::Scene& scene, engine::SceneObject& harvester);

// A wagon body under the wagon's object, hidden, with its heap.
WagonModel& BuildWagonModel(engine::Scene& scene, engine::SceneObject& wagon, const WagonDef& def, int index);

} // namespace game
