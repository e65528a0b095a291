/*
 * Polls the switch on each update, so the labels follow it without events; a missing switch counts
 * as off.
 */
#include "game/presentation/OnOff.h"

namespace game {

void OnOff::Start() {
  if (auto* on = textON.Get()) on->SetActive(false);
}

void OnOff::Update() {
  const bool isOn = switchSlide && switchSlide->textIsOn;
  if (auto* on = textON.Get()) on->SetActive(isOn);
  if (auto* off = textOFF.Get()) off->SetActive(!isOn);
}

} // namespace game
