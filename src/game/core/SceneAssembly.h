#pragma once
// What the game scene's builders share while they build it: the scene, the run's content and asset
// records, and the objects each builder made, by role. A builder fills its own roles and reads the
// roles of the builders before it; a role read before it is filled is a wiring fault (asserted).
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameAssets.h"

#include <cassert>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace game {

class CarController;
class FarmManager;
class Farmer;
class ResourceManager;
class SoundManager;

struct SceneAssembly {
  SceneAssembly(engine::Scene& scene, engine::SceneManager& scenes, GameAssets& assets)
      : Scene(scene), Scenes(scenes), Assets(assets) {}

  engine::Scene& Scene;
  engine::SceneManager& Scenes; // for the objects that outlive the scene
  GameAssets& Assets;

  const GameContent& Content() const { return Assets.Content; }

  // An object built inactive, so its components wake only when it is shown.
  engine::SceneObject& Hidden(std::string name, engine::SceneObject* parent) {
    engine::SceneObject& o = Scene.CreateObject(std::move(name), parent);
    o.SetActive(false);
    return o;
  }
  template <typename T>
  static T& Need(T* role) {
    assert(role != nullptr && "a builder ran before the one that fills its role");
    return *role;
  }

  // Roles, in the order the builders fill them.
  engine::SceneObject* BaseArea = nullptr;
  engine::SceneObject* FarmArea = nullptr;
  ResourceManager* Wallet = nullptr;
  SoundManager* Sound = nullptr;
  engine::SceneObject* Canvas = nullptr;
  Farmer* Player = nullptr;
  CarController* Harvester = nullptr;
  std::vector<FarmManager*> Farms; // content order
  std::vector<engine::Text*> FarmSignNames;      // each farm's sign, which shows the farm's name
  engine::SceneObject* CinematicFirst = nullptr; // built hidden, with its skip button
  engine::SceneObject* CinematicFirstSkipBtn = nullptr;
};

} // namespace game
