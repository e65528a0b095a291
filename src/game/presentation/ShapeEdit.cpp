/*
 * Pushes integer weights into named blend shapes on the mesh renderers below a model's root.
 * Waking applies the stored slider values once; the setters can be called again later and do not
 * write back to those fields. Characters reach one level down, manure and dirt the whole subtree.
 */
#include "game/presentation/ShapeEdit.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <string_view>

namespace game {

namespace {

// Children without a mesh renderer are skipped, and grandchildren are not visited.
void SetOnDirectChildren(const engine::SceneObject& root, std::string_view shape, int weight) {
  for (engine::SceneObject* child : root.Children())
    if (auto* renderer = child->GetComponent<engine::MeshRenderer>())
      renderer->SetBlendShapeWeight(shape, static_cast<float>(weight));
}

// Hidden parts count too: a model keeps its look when a part is shown later.
void SetOnTree(const engine::SceneObject& object, std::string_view shape, int weight) {
  // Walks the component list so that several renderers on one object are all reached, passing over
  // those already destroyed.
  for (const auto& component : object.Components())
    if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(component.get()); renderer && !renderer->IsDestroyed())
      renderer->SetBlendShapeWeight(shape, static_cast<float>(weight));
  for (engine::SceneObject* child : object.Children()) SetOnTree(*child, shape, weight);
}

// Starts at the children, so a renderer on the root itself keeps its weights.
void SetBelow(const engine::SceneObject& root, std::string_view shape, int weight) {
  for (engine::SceneObject* child : root.Children()) SetOnTree(*child, shape, weight);
}

} // namespace

void CharacterEdit::Awake() {
  SetSmile(CharacterSmileSlider);
  SetFrown(CharacterFrownSlider);
  SetSize(CharacterSizeSlider);
}

void CharacterEdit::SetSmile(int weight) { SetOnDirectChildren(Object(), "Smile", weight); }
void CharacterEdit::SetFrown(int weight) { SetOnDirectChildren(Object(), "Frown", weight); }
void CharacterEdit::SetSize(int weight) { SetOnDirectChildren(Object(), "Size", weight); }

void ManureEdit::Awake() { SetManure(ManureSlider); }
void ManureEdit::SetManure(int weight) { SetBelow(Object(), "Manure", weight); }

void TractorEdit::Awake() { SetDirt(DirtSlider); }
void TractorEdit::SetDirt(int weight) { SetBelow(Object(), "Dirt", weight); }

} // namespace game
