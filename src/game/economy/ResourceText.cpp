#include "game/economy/ResourceText.h"

#include "engine/scene/SceneObject.h"
#include "game/core/Utilities.h"
#include "game/economy/ResourceManager.h"

namespace game {

void ResourceText::Start() {
  Redraw();
  if (auto* wallet = ResourceManager::Instance(Services())) Listen(wallet->ResourceChanged, [this](Resource*) { Redraw(); });
}

void ResourceText::Redraw() {
  // The label may be asked for before this component starts (a row built while hidden).
  if (!text) text = engine::RefOf(Object().GetComponent<engine::Text>());
  auto* label = text.Get();
  if (!label || !resource) return;
  label->text = Utilities::ConvertToText(isInGame ? resource->CollectedInGame : resource->Count, true);
}

} // namespace game
