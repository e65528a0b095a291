/*
 * Ties one row's widgets to a resource. The slider itself holds the selection, and the label, the
 * selected amount and the maximum are read back from it. Bind comes first, since the drawing and
 * price methods dereference the resource it stores.
 */
#include "game/economy/SellElement.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Resource.h"
#include "game/core/Utilities.h"
#include "game/economy/SellPanel.h"

#include <cassert>

namespace game {

void SellElement::Bind(game::Resource& resource, SellPanel& panel) {
  assert(!_bound && "a row is bound once, when it is made");
  _Resource = &resource;
  _bound = true;
  if (auto* slider = _resourceSlider.Get()) {
    // The callback holds Refs and resolves both on each change, so it does nothing once the row or
    // the panel is gone.
    engine::Ref<SellPanel> owner = engine::RefOf(&panel);
    engine::Ref<SellElement> self = engine::RefOf(this);
    Listen(slider->onValueChanged, [owner, self](float) {
      if (auto* p = owner.Get())
        if (auto* row = self.Get()) p->OnSliderValueChanged(*row);
    });
  }
  SetUI();
}

void SellElement::SetUI() {
  if (auto* slider = _resourceSlider.Get()) {
    slider->WholeNumbers = true;
    slider->MinValue = 0.0f;
    slider->MaxValue = _Resource->Count;
    // Set without notifying: Bind is already listening here, and the panel would answer with a
    // price update and a haptic tap for a row still being built.
    slider->SetValueWithoutNotify(0.0f);
    slider->Interactable = _Resource->Count > 0.0f;
  }
  if (auto* image = _resourceImage.Get()) {
    image->Sprite = _Resource->IconSprite;
    image->color = _Resource->IconColor;
  }
  SetNameText();
}

void SellElement::SetNameText() {
  if (auto* label = _resourceName.Get())
    label->text = _Resource->Name + " (" + Utilities::ConvertToText(Selected(), false) + "/" +
                  Utilities::ConvertToText(_Resource->Count, false) + ")";
}

float SellElement::Selected() const {
  const auto* slider = _resourceSlider.Get();
  return slider ? slider->Value() : 0.0f;
}

float SellElement::Maximum() const {
  const auto* slider = _resourceSlider.Get();
  return slider ? slider->MaxValue : 0.0f;
}

float SellElement::UnitPrice() const { return _Resource->SellPrice(Services()); }

void SellElement::SetSelected(float value) {
  if (auto* slider = _resourceSlider.Get()) slider->SetValue(value);
}

void SellElement::ClearSlider() {
  if (auto* slider = _resourceSlider.Get()) {
    // With value and maximum both at 0, the row adds nothing to either sale total.
    slider->SetValueWithoutNotify(0.0f);
    slider->MaxValue = 0.0f;
  }
}

} // namespace game
