#pragma once
// One row of the sell panel: a resource, its icon, its name with the selected and held amounts,
// and a slider from 0 to the amount held, in whole units.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Slider;
class Text;
} // namespace engine

namespace game {

struct Resource;
class SellPanel;

class SellElement : public engine::Component {
public:
  game::Resource* _Resource = nullptr;
  engine::Ref<engine::Image> _resourceImage;
  engine::Ref<engine::Text> _resourceName;
  engine::Ref<engine::Slider> _resourceSlider;

  // Binds the row to a resource and a panel, draws it, and reports slider changes to the panel.
  void Bind(game::Resource& resource, SellPanel& panel);
  // Slider at 0, its maximum the amount held, the label and the icon.
  void SetUI();
  void SetNameText();
  // Whole units selected, and the slider's maximum.
  float Selected() const;
  float Maximum() const;
  // The resource's sell price, coins per unit before the income factor.
  float UnitPrice() const;
  void SetSelected(float value);
  void ClearSlider();

private:
  bool _bound = false;
};

} // namespace game
