#pragma once
// A square on the ground where the farmer (the body tagged "Player") pays a price in instalments:
// while the farmer stands still on it (walking speed at most 0.1), one instalment of ceil(P / 40)
// goes every 0.025 s of frame time past the last, about 20 a second, each shown as a unit of the
// price resource jumping from the farmer onto the pad. The wallet holding less makes the
// instalment smaller; under 1, payment waits.
//
// What is still owed is stored under "<ID>Remaining"; a pad never paid reads its full price P as
// of now, so an upgrade pad follows its owner's level until the first instalment. The amount
// leaves the wallet and the remaining price together, and the last instalment completes the pad
// at once; the flying unit is only a show, so stopping the game mid-flight loses nothing.
//
// The fill ring shows the part of P paid; the label the remaining amount with one decimal.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/StoredProperty.h"

#include <string>
#include <string_view>

namespace engine {
class Image;
class Text;
struct Template;
} // namespace engine

namespace game {

struct Resource;

class PaymentPad : public engine::Component {
public:
  static constexpr float Instalments = 40.0f;
  static constexpr float FillInterval = 0.025f; // seconds of frame time between instalments
  static constexpr float StillSpeed = 0.1f;     // world units per second; faster is walking
  static constexpr double FlightSeconds = 0.5;

  explicit PaymentPad(std::string id) : ID(std::move(id)) {}

  const std::string ID;
  float fillTimer = 0.0f; // seconds since the last instalment
  engine::Ref<engine::Text> costText;
  engine::Ref<engine::Image> costIcon;
  engine::Ref<engine::Image> fillRing;
  // The price resource's unit model, shown flying onto the pad; none shows nothing.
  const engine::Template* UnitTemplate = nullptr;

  // "farm", "machine" or "unlock", and the id of what the pad pays for; for the state report.
  virtual std::string_view Kind() const = 0;
  virtual const std::string& OwnerID() const = 0;
  // The wallet's record of what the pad is paid in.
  virtual Resource* PriceResource() const = 0;
  // P: the full price now.
  virtual float FullPrice() const = 0;

  float RemainingAmount() const;
  void SetRemainingAmount(float amount);
  // The farmer is on the pad.
  bool PlayerOnPad() const { return static_cast<bool>(_player); }

  // One instalment attempt: min(ceil(P / 40), remaining, wallet), paid if at least 1.
  void Fill();
  // Pays one instalment of value; completes the pad when under 1 remains.
  void SpawnResource(float value);

  void Update() override;
  // After each physics step's trigger notices: the pad now knows whether the farmer is on it.
  void FixedUpdate() override { _sensed = true; }
  // Shown, the pad knows nothing of who stands on it until the next physics step.
  void OnEnable() override { _sensed = false; }
  // A hidden pad reports no leave; the farmer counts as off it.
  void OnDisable() override;
  // Flights still in the air land at once, without their show.
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

protected:
  // The kind's own conditions to take payment.
  virtual bool TakesPayment() const = 0;
  // Under 1 remains.
  virtual void Complete() = 0;
  // The farmer was seen off the pad: called on the leave, and every frame with no farmer on it
  // once a physics step has run since the pad was shown (before that, a farmer standing on a pad
  // shown again is not yet known to be there).
  virtual void OnPlayerLeft() {}
  // The label, icon and ring as the stored amount stands.
  void DrawCost();

private:
  void ShowFlight(float remainingAfter);
  // A flight's end: the unit back to the pool, the label, a tap and a drop.
  void Landed(engine::SceneObject* unit);

  StoredPattern<float> _remaining{"", "Remaining", 0.0f, {.Min = 0.0f}};
  engine::Ref<engine::SceneObject> _player;
  bool _sensed = false;
  bool _destroying = false;
};

} // namespace game
