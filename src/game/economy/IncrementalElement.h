#pragma once
// One incremental upgrade: levels bought with coins, each level mapping to a value. Its row's
// widgets are optional references; the logic holds without them.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/economy/StatEnum.h"

#include <string>
#include <vector>

namespace game {

class IncrementalPage;

class IncrementalElement : public engine::Component {
public:
  game::StatEnum StatEnum = StatEnum::Incremental_Income;
  std::vector<float> StatValues;
  std::vector<float> StatCosts;
  std::string IncrementalName;
  std::string IncrementalEventName;
  std::string IncrementalDescription;
  std::string IncrementalMaxDescription;
  IncrementalPage* Page = nullptr;

  engine::Ref<engine::SceneObject> upgradeButton;
  engine::Ref<engine::SceneObject> maxText;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Text> costText;

  int StatLevel() const { return Services().Store().GetInt(std::string(Name(StatEnum)) + "level", 0); }
  void SetStatLevel(int level) { Services().Store().SetInt(std::string(Name(StatEnum)) + "level", level); }
  int StatLevelMax() const { return static_cast<int>(StatValues.size()) - 1; }
  float StatValue() const;
  float StatValueNext() const;
  float StatCost() const;
  float MultiplierValue() const { return StatValue() / 100.0f + 1.0f; }
  float PercentValue() const { return StatValue() / 100.0f; }
  bool IsMaxLevel() const { return StatLevel() >= StatLevelMax(); }
  bool CanUpgrade() const;

  // The row's buy button.
  void Upgrade();
  // Redraws the row's texts and button.
  void SetElement();
  // Whether the buy button stands interactable after the last SetElement.
  bool ButtonInteractable() const { return _buttonInteractable; }

private:
  bool _buttonInteractable = false;
};

// Writes float values into "{0}"/"{1}" placeholders, each in its shortest decimal form.
std::string FormatStatText(std::string_view format, float first, float second = 0.0f);

} // namespace game
