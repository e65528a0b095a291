/*
 * Builds the wooden sign beside a farm's panel: two posts as one mesh, and a tilted board whose
 * face is a world-space canvas. The field's name and crop icon are fixed from the definition here,
 * while the farm's name gets a placeholder and its text is returned for the caller to fill in.
 */
#include "game/field/FarmSign.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/core/WidgetKit.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace game {

namespace {

using engine::MeshPart;
using engine::SceneObject;
using namespace widgets;

const glm::vec4 Wood{0.45f, 0.28f, 0.15f, 1.0f};
const glm::vec4 DarkWood{0.4f, 0.25f, 0.13f, 1.0f};
const glm::vec4 Paint{1.0f, 0.95f, 0.8f, 1.0f};
// At 100 units to a world unit the face is 4.6 wide and 1.8 high.
const glm::vec2 FaceSize{460.0f, 180.0f}; // canvas units
constexpr float UnitsPerWorldUnit = 100.0f;
constexpr float BoardHeight = 2.2f; // the face's middle above the ground
// Leaned back so the base camera, which looks down steeply, reads the face nearly square on.
constexpr float TiltDegrees = -30.0f;

void AddMesh(SceneObject& object, std::vector<MeshPart> parts) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::make_shared<const engine::Mesh>(std::move(parts)));
  // Plain white, leaving the colours to the tints of the parts.
  renderer.SharedMaterial = engine::Material::Make(glm::vec4(1.0f));
}

std::string Upper(std::string text) {
  // The characters pass as unsigned char because std::toupper is undefined for negative values
  // other than EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

} // namespace

engine::Text& BuildFarmSign(SceneObject& signs, const FarmDef& def) {
  SceneObject& sign = Child(signs, def.FarmID);
  sign.LocalPosition = def.PanelPos + FarmSignOffset;
  const glm::vec2 size = FaceSize / UnitsPerWorldUnit;
  const float postX = size.x / 2 - 0.3f;
  // Gives 2.2 + 0.9 - 0.1 = 3.0, so the posts end just under the face's upper edge as it would be
  // untilted. They stand 2.0 to each side of the middle.
  const float postHeight = BoardHeight + size.y / 2 - 0.1f;
  AddMesh(sign, {MeshPart::Cylinder(0.08f, postHeight).At({-postX, postHeight / 2, -0.15f}).Tinted(DarkWood),
                 MeshPart::Cylinder(0.08f, postHeight).At({postX, postHeight / 2, -0.15f}).Tinted(DarkWood)});

  SceneObject& board = Child(sign, "Board");
  board.LocalPosition = {0.0f, BoardHeight, 0.0f};
  // A negative turn about x moves the top edge toward -z, away from the camera. The tilt sits on
  // the board, so the face below it is laid out as a flat canvas.
  board.LocalRotation = glm::angleAxis(glm::radians(TiltDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
  SceneObject& face = Child(board, "Face");
  auto& canvas = face.AddComponent<engine::Canvas>();
  canvas.Mode = engine::CanvasMode::WorldSpace;
  canvas.UnitsPerWorldUnit = UnitsPerWorldUnit;
  Centered(face, FaceSize);
  Fill(face, Wood, 20.0f).RaycastTarget = false;

  // The farm's name across the top, wide enough for the longest name the rename panel takes.
  auto& name = Child(face, "Name");
  Rect(name, {0.5f, 1.0f}, {0.5f, 1.0f}, {FaceSize.x - 24.0f, 72.0f}, {0.0f, -10.0f});
  engine::Text& farmName = Label(name, "Farm", 50.0f, Paint);
  // Under it the crop's icon and the field's own name.
  auto& ring = Child(face, "IconRing");
  Rect(ring, {0.0f, 0.0f}, {0.0f, 0.0f}, {80.0f, 80.0f}, {24.0f, 14.0f});
  Fill(ring, Paint, 40.0f).RaycastTarget = false;
  auto& icon = Child(ring, "Icon");
  Centered(icon, {62.0f, 62.0f});
  Fill(icon, White, 0.0f, "icon:" + def.CropResource).RaycastTarget = false;
  auto& field = Child(face, "FieldName");
  // Starts at 118, past the ring's end at 24 + 80 = 104, and stops at 448 of the face's 460.
  Rect(field, {0.0f, 0.0f}, {0.0f, 0.0f}, {FaceSize.x - 130.0f, 60.0f}, {118.0f, 24.0f});
  Label(field, Upper(def.FarmID), 42.0f, Gold, engine::TextAlign::Left);
  return farmName;
}

} // namespace game
