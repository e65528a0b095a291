#pragma once
// What the field page shows during a run: the crop counter with the farm's crop icon, the load
// bar, and the leave button ("Canvas/FieldPage/CropCounter", ".../CapacityBarGroup",
// ".../LeaveBtn").
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class FieldScreen : public engine::Component {
public:
  engine::Ref<engine::Text> FarmCountText;
  engine::Ref<engine::Image> FarmCropIcon;
  // The load bar group is CapacityBar's parent.
  engine::Ref<engine::Image> CapacityBar;
  engine::Ref<engine::Image> CapacityBarCollected;
  engine::Ref<engine::SceneObject> LeaveBtn;

  float CapacityPercent = 0.0f;
  float CollectedPercent = 0.0f;

  // "current/max", beside the current farm's crop icon.
  void SetCropCount(int current, int max);
  // The whole units loaded, and the partial crop of the next one.
  void UpdateCapacityBar(float percent, float collectedPercent);
  // The load bar, out of the way of a panel over the field.
  void ShowLoadBar(bool shown);
  void ShowLeaveButton(bool shown);
};

FieldScreen& BuildFieldScreen(engine::SceneObject& fieldPage);

} // namespace game
