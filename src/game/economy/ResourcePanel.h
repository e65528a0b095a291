#pragma once
// The collapsible list of the current area's resources: a row for each one held, the most
// recently changed on top.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace game {

class ResourceText;
struct Resource;

class ResourcePanel : public engine::Component {
public:
  static constexpr float Width = 85.0f;
  static constexpr float ClosedHeight = 20.0f;
  static constexpr float OpenHeight = 350.0f;

  // A row: an icon as its first child and a ResourceText.
  const engine::Template* rowTemplate = nullptr;
  engine::Ref<engine::SceneObject> resourceTextParent;
  std::vector<engine::Ref<ResourceText>> resourceTexts;
  bool isOpen = false;
  // First child: the icon shown while open; second: the icon shown while closed.
  engine::Ref<engine::SceneObject> OpenButton;
  // Listed at start until an area lists its own.
  std::vector<Resource*> StartResources;

  void Start() override;
  void PanelBtn();
  void SetResourcePanel(const std::vector<Resource*>& resources);
  void SetResourceTexts();
  void OnResourceAdd(Resource* resource);

private:
  engine::SceneObject* RowOf(ResourceText& text) const;
};

} // namespace game
