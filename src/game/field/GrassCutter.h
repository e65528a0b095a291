#pragma once
// The harvester's cutter: the outline of the size in use, handed to the current field every pass.
// Its levels come from content's cutters (one per size, in order); each level's outline nodes are
// children of the cutter's object, so they move and turn with it.
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/field/CutterLevel.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class CarController;

class GrassCutter : public engine::Component {
public:
  // A display copy (the shop's) shows its size but neither cuts nor sizes a collider.
  bool isShopCutter = false;
  engine::Ref<engine::MeshRenderer> CutterMesh;
  std::vector<CutterLevel> cutterLevels;
  int CutterIndex = 0;
  engine::Ref<engine::BoxCollider> CutterCollider;
  // Gets the harvested cells and the field's completion.
  CarController* Car = nullptr;

  const CutterLevel& CurrentCutterLevel() const { return cutterLevels[static_cast<size_t>(CutterIndex)]; }

  // index 0 for the smallest size, within cutterLevels. The collider is index × 0.5 + 1 wide.
  void SetCutter(int index);
  // One pass of the current field of the current farm under the outline: each harvested cell goes
  // to the harvester's EmitCutParticle, then a pass that bares the field calls its CompleteFarm.
  void Cut();

  // The outline of the last pass, world points.
  const std::vector<glm::vec3>& CutterPositions() const { return _cutterPositions; }

private:
  std::vector<glm::vec3> _cutterPositions;
};

} // namespace game
