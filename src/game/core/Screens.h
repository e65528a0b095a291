#pragma once
// What gameplay tells the screen overlay (presentation/EX_UIManager implements it): the level
// bar, the loading screen, the field screen, the level-end and level-up panels, the banner and
// the pop-ups. A pop-up that offers a rewarded video is handed what the video pays with it.
#include "engine/scene/SceneObject.h"
#include "engine/time/Task.h"

#include <glm/glm.hpp>

#include <functional>
#include <string_view>

namespace game {

struct Resource;

class Screens {
public:
  // The screen canvas, parent of what flies over the screen; null if none.
  virtual engine::SceneObject* ScreenCanvas() const = 0;

  // Completes 250 ms (real time) after the call; true fades the loading screen in, false hides it.
  virtual engine::Task ShowLoadingScreen(bool show) = 0;
  virtual void ActivateLevelBar(bool isActive) = 0;
  virtual void SetLevelBar() = 0;
  // One experience star at clickPos (canvas units from the bottom-left), worth 1 experience point
  // when its flight ends.
  virtual void SpawnLevelStar(glm::vec3 clickPos) = 0;
  virtual void ActivateFooterButtons(bool isActive) = 0;
  // The level-up panel for the level just reached (PlayerLevel is already raised).
  virtual void ShowLevelUpPanel() = 0;
  // The banner with `text` for 2 s of real time.
  virtual void ShowMessagePanel(std::string_view text, glm::vec4 textColor, std::function<void()> onComplete = {}) = 0;

  // The field screen's crop counter and load bar.
  virtual void SetCropCount(int current, int max) = 0;
  virtual void UpdateCapacityBar(float percent, float collectedPercent) = 0;
  // 0 farm cleared, 1 capacity full, 2 leaving; the harvester has stopped already.
  virtual void ShowLevelEndPanel(int completeType) = 0;
  // Whether a level-end panel is up, and its kind (-1 for none).
  virtual bool IsLevelEndShown() const = 0;
  virtual int ShownLevelEnd() const = 0;

  // The farm-reset pop-up: onVideoWatched runs once its video has paid, onGemsPaid once its
  // gem button was pressed with the gems to pay.
  virtual void ShowFarmResetPopup(std::function<void()> onVideoWatched, std::function<void()> onGemsPaid) = 0;
  virtual void HideFarmResetPopup() = 0;
  // The skip pop-up for a garden, tree or machine: its title, count and the resource's icon;
  // onVideoWatched runs once its video has paid.
  virtual void ShowSkipPopup(engine::SceneObject& requester, std::string_view title, std::string_view count,
                             const Resource* icon, std::function<void()> onVideoWatched) = 0;
  virtual void HideSkipPopup() = 0;

protected:
  ~Screens() = default;
};

} // namespace game
