#pragma once
// A headless game that has entered a field with the harvester, and a finger on its joystick.
#include "support/GameFixture.h"

#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/field/CarController.h"

#include <cmath>
#include <string>

namespace testing_support {

class HarvesterFixture : public GameFixture {
protected:
  game::EX_GameManager& Gm() { return *game::EX_GameManager::Instance(Services()); }
  game::CarController& Car() { return *Gm()._CarController; }
  engine::Joystick& Stick() { return *Car()._joystick; }

  // Enters the farm's current field, as the farm panel's play button does, and waits out the
  // loading screens.
  void EnterField(size_t farm = 0) {
    Gm().CurrentFarm = Gm().Farms.at(farm);
    Gm().GoToFarm();
    Value("wait 1.2");
  }
  void Frames(int n) { Value("frames " + std::to_string(n)); }

  // Puts the finger down on the joystick's free spot; it takes effect at the next frame.
  void Press() {
    ASSERT_TRUE(Stick().IsActiveAndEnabled()) << "the joystick is up in the field";
    const auto spot = Services().Ui().FreePointFor(Stick());
    ASSERT_TRUE(spot.has_value());
    _origin = *spot;
    Value("pointer down " + Number(_origin.x) + " " + Number(_origin.y));
  }
  // Moves the finger so the joystick reads `push` (y up). A y of exactly -0.7 is sought pixel by
  // pixel fraction, since a pixel offset over the radius need not land on it.
  void Push(glm::vec2 push) {
    const float radius = Stick().Radius * Services().Ui().PixelsPerUnit(Stick().Object());
    glm::vec2 at = _origin + glm::vec2(push.x, -push.y) * radius;
    for (int i = 0; i < 64 && push.y != 0.0f; ++i) {
      const float y = -(at.y - _origin.y) / radius;
      if (y == push.y) break;
      at.y = std::nextafter(at.y, y > push.y ? at.y + 1.0f : at.y - 1.0f);
    }
    Value("pointer move " + Number(at.x) + " " + Number(at.y));
  }
  void Lift() { Value("pointer up"); }

  static std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
  }

  glm::vec2 _origin{0.0f};
};

} // namespace testing_support
