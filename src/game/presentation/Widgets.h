#pragma once
// Small display components placed on interface objects.
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Task.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointerHandler.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

// Scrolls its image's texture at a constant speed (texture units per second).
class RawImageSlide : public engine::Component {
public:
  glm::vec2 offset{0.1f, 0.0f};
  void Start() override;
  void Update() override;

private:
  double _startTime = 0.0;
};

// "LOADING" with zero to three full stops, one more every animationInterval (game time).
class LoadingTextAnim : public engine::Component {
public:
  engine::Ref<engine::Text> loadingText;
  std::string baseText = "LOADING";
  float animationInterval = 0.2f;
  void Start() override;

private:
  engine::Task Animate();
};

// A slide switch: the state OnOff shows.
class SlideSwitch : public engine::Component {
public:
  bool textIsOn = false;
};

class OnOff : public engine::Component {
public:
  engine::Ref<engine::SceneObject> textOFF;
  engine::Ref<engine::SceneObject> textON;
  engine::Ref<SlideSwitch> switchSlide;
  void Start() override;
  void Update() override;
};

class CloseButton : public engine::Component {
public:
  engine::Ref<engine::SceneObject> Panel;
  void Close();
};

class CustomButton : public engine::Component, public engine::UiPointerHandler {
public:
  engine::Ref<engine::SceneObject> NormalButton;
  engine::Ref<engine::SceneObject> PressedButton;
  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerUp(const engine::PointerEvent&) override;
  void Pressed();
};

class SlideAnimation : public engine::Component {
public:
  engine::Animator* anim = nullptr;
  void Start() override { anim = Object().GetComponent<engine::Animator>(); }
};

// A window that describes an item by name.
class ItemDescription : public engine::Component {
public:
  bool windowIsActive = false;
  std::string shownItem;
  void ShowDescription(const std::string& itemName) {
    shownItem = itemName;
    windowIsActive = true;
    Object().SetActive(true);
  }
};

class ItemDescriptionShow : public engine::Component {
public:
  engine::Ref<ItemDescription> itemDescription;
  void PressButton();
};

class Notification : public engine::Component {
public:
  engine::Ref<engine::Text> outPutText;
  void OutPutNotification(const std::string& text);
};

} // namespace game
