#pragma once
// One incremental upgrade: levels bought with coins, each level mapping to a value. Built from its
// definition in content/stats.json, which it keeps as its editor data (Def). Its row's widgets are
// optional references; the logic holds without them.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/ui/Text.h"
#include "game/content/StatDefs.h"
#include "game/content/StatEnum.h"
#include "game/core/StoredProperty.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

class IncrementalPage;

class IncrementalElement : public engine::Component {
public:
  explicit IncrementalElement(IncrementalDef def) : Def(std::move(def)) {}

  // Stored under the member's name and "level"; reads within the value table.
  int StatLevel() const { return _level.GetWithin(Services(), Name(Def.StatEnum), {.Max = std::max(0, StatLevelMax())}); }
  void SetStatLevel(int level) { _level.Set(Services(), Name(Def.StatEnum), level); }

  // StatEnum, StatValues, StatCosts and the texts.
  IncrementalDef Def;
  IncrementalPage* Page = nullptr;

  engine::Ref<engine::SceneObject> upgradeButton;
  engine::Ref<engine::SceneObject> maxText;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Text> costText;

  int StatLevelMax() const { return static_cast<int>(Def.StatValues.size()) - 1; }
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
  StoredPattern<int32_t> _level{"", "level", 0, {.Min = 0}};
  bool _buttonInteractable = false;
};

// Writes float values into "{0}"/"{1}" placeholders, each in its shortest decimal form.
std::string FormatStatText(std::string_view format, float first, float second = 0.0f);

} // namespace game
