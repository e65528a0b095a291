#pragma once
// The real game scene with a farmer body of the test's own: an object tagged "Player" with a
// dynamic Rigidbody and a small CircleCollider, placed by hand between frames.
#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/StatManager.h"
#include "game/production/GardenController.h"
#include "game/production/GardenCrop.h"
#include "game/production/ResourceTree.h"
#include "support/GameFixture.h"

#include <string_view>

namespace testing_support {

class ProductionFixture : public GameFixture {
protected:
  void SetUp() override {
    Launch();
    OpenEveryUnlockPad();
    // Started again, so the gardens start as on any launch.
    ASSERT_TRUE(Run("restart").value("ok", false));
  }

  engine::Scene& Scene() { return *host->Engine().Scenes().ActiveScene(); }
  game::GardenController& Garden(std::string_view id) {
    for (auto* garden : Scene().FindObjectsOfType<game::GardenController>())
      if (garden->GardenID() == id) return *garden;
    ADD_FAILURE() << "no garden " << id;
    return *Scene().FindObjectOfType<game::GardenController>();
  }
  game::ResourceTree& Tree(std::string_view id) {
    for (auto* tree : Scene().FindObjectsOfType<game::ResourceTree>())
      if (tree->TreeID() == id) return *tree;
    ADD_FAILURE() << "no tree " << id;
    return *Scene().FindObjectOfType<game::ResourceTree>();
  }
  float Count(std::string_view id) { return game::ResourceManager::Instance(Services())->GetResource(id)->Count; }
  void SetProductionSpeed(float percent) {
    game::StatManager::Instance(Services())
        ->GetStat(game::StatEnum::Skin_ProductionSpeed)
        ->SetStatValue(Services(), percent);
  }

  // A farmer body far from everything; move it with Place.
  engine::SceneObject& Farmer() {
    engine::SceneObject& farmer = Scene().CreateObject("TestFarmer");
    farmer.Tag = "Player";
    farmer.LocalPosition = {30.0f, 0.0f, 30.0f};
    auto& body = farmer.AddComponent<engine::Rigidbody>();
    body.SetFreezeRotation(true);
    farmer.AddComponent<engine::CircleCollider>().SetRadius(0.2f);
    return farmer;
  }
  void Place(engine::SceneObject& farmer, glm::vec3 world) {
    farmer.SetPosition(world);
    farmer.GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
  }
  void Frames(int n) { Value("frames " + std::to_string(n)); }
  // Stands on each standing crop of the garden until it is cut.
  void CutEveryCrop(engine::SceneObject& farmer, game::GardenController& garden) {
    for (game::GardenCrop* crop : garden.Crops) {
      if (crop->IsCollected()) continue;
      Place(farmer, crop->Object().Position());
      for (int i = 0; i < 60 && !crop->IsCollected() && crop->GrowTime() > 0.0f; ++i) Frames(1);
    }
  }
};

} // namespace testing_support
