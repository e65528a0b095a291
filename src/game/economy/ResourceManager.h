#pragma once
// The wallet: the one place where amounts are added, spent and unlocked. It keeps the amounts in
// the records and writes all of them at every change, then raises ResourceChanged.
#include "engine/scene/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "game/core/Resource.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace game {

class ResourcePanel;

class ResourceManager : public engine::Singleton<ResourceManager> {
public:
  std::vector<Resource*> Resources;
  // The crops the farms yield (farms.json): they count for collect quests when harvested.
  std::vector<const Resource*> FieldCrops;
  // Carries the changed record, or null when the id matched none.
  engine::Event<Resource*> ResourceChanged;
  game::ResourcePanel* ResourcePanel = nullptr;
  // The claimed-rewards pop-up: its content scales in height; rows go into its child "Rows".
  const engine::Template* ClaimedPanelTemplate = nullptr;
  // A row: an image as its first child and a label.
  const engine::Template* ClaimedRowTemplate = nullptr;
  // A flying icon: its first child is the image.
  const engine::Template* FlyingIconTemplate = nullptr;

  void Awake() override;
  void OnDestroy() override;

  Resource* GetResource(std::string_view id) const;
  // The count is raised to the next whole number. Field crops count for collect quests when
  // harvested (isCollectedInGame), every other resource when it reaches the wallet.
  void AddResource(std::string_view id, float count, bool isCollectedInGame);
  // No balance check: callers compare Count with the price first.
  void SpendResource(std::string_view id, float count);
  void UnlockResource(std::string_view id);
  void ClearCollectedResourcesInGameArea();
  // The tally of one resource only, as its storage pile takes it; nothing stored, no event.
  void ClearCollectedInGame(Resource& resource);
  bool IsFieldCrop(const Resource& resource) const;

  // Lists what was just received for 1.25 s of real time; amounts are the callers' to add.
  void ShowClaimedPanel(const std::vector<ResourceClaimed>& claimed);
  // An icon that flies into the resource panel from just above the player, or from near a point
  // of the screen (pixels).
  void SpawnResourceUI(const Resource& icon);
  void SpawnResourceUI(const Resource& icon, glm::vec2 screenPosition);

private:
  // A flying icon, kept hidden under the canvas between flights so a flight makes no object.
  struct FlyingIcon {
    engine::Ref<engine::SceneObject> object;
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
  };

  void Fly(const Resource& icon, glm::vec2 screenStart, float delay);
  // An idle icon's index, shown as the canvas's last child; made from the template when none is idle.
  uint32_t TakeIcon(engine::SceneObject& canvas);
  // The steps of a flight. The tween callbacks carry only the wallet and the index, small enough
  // for std::function's own buffer.
  void Launch(uint32_t index);
  void Steer(uint32_t index, float t);
  void Shrink(uint32_t index);
  void Land(uint32_t index);
  engine::SceneObject* Canvas() const;
  float Random(float from, float to);

  void ReadStored();
  void StoreAmounts();

  std::mt19937 _random{20260101};
  std::vector<FlyingIcon> _icons;
  std::vector<uint32_t> _idleIcons;
};

} // namespace game
