// Per-object material overrides and blend-shape weights, as the game's effects use them.
#include "engine/render/MeshRenderer.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using glm::vec3;
using glm::vec4;

// Starts each test with an empty scene, into which Make puts one object per renderer.
class MeshRendererTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene([](engine::Scene&) {});
  }
  // The material is shared, not copied, so two renderers made with the same pointer see each
  // other's changes to it. The mesh defaults to a unit box for tests that look only at colours.
  engine::MeshRenderer&
  Make(std::string name, std::shared_ptr<engine::Material> material,
       std::shared_ptr<const engine::Mesh> mesh = engine::Mesh::Primitive(engine::MeshPart::Box(vec3(1.0f)))) {
    auto& renderer = Active().CreateObject(std::move(name)).AddComponent<engine::MeshRenderer>();
    renderer.SharedMaterial = std::move(material);
    renderer.SetMesh(std::move(mesh));
    return renderer;
  }
};

TEST_F(MeshRendererTest, PropertyBlockChangesOnlyItsObject) {
  auto shared = engine::Material::Make({0.5f, 0.5f, 0.5f, 1.0f});
  auto& a = Make("A", shared);
  auto& b = Make("B", shared);
  const int emission = engine::MaterialPropertyBlock::PropertyToId("_EmissionColor");
  EXPECT_EQ(emission, engine::MaterialPropertyBlock::EmissionColorId);

  engine::MaterialPropertyBlock block;
  // Fills the caller's block with the renderer's overrides. Nothing has been set on this object
  // yet, so the block has no emission colour.
  a.GetPropertyBlock(block);
  EXPECT_FALSE(block.HasColor(emission));
  EXPECT_EQ(block.GetColor(emission), vec4(0.0f)) << "an absent colour reads transparent black";
  block.SetColor(emission, {1.0f, 0.8f, 0.0f, 1.0f});
  // From here on the block's emission wins over the material for this object, while b and the
  // material keep their own black.
  a.SetPropertyBlock(block);

  EXPECT_EQ(a.DrawnEmission(), vec4(1.0f, 0.8f, 0.0f, 1.0f));
  EXPECT_EQ(b.DrawnEmission(), vec4(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(shared->EmissionColor, vec4(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(a.DrawnColor(), shared->Color) << "what the block does not hold comes from the material";

  engine::MaterialPropertyBlock readBack;
  a.GetPropertyBlock(readBack);
  readBack.SetColor(emission, {0.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(a.DrawnEmission(), vec4(1.0f, 0.8f, 0.0f, 1.0f)) << "a copy changes nothing until handed back";
  a.SetPropertyBlock(readBack);
  EXPECT_EQ(a.DrawnEmission(), vec4(0.0f, 0.0f, 0.0f, 1.0f));

  // Renderer b has no block, so it reads the material at the time of the call and shows the change
  // without being told.
  shared->EmissionColor = {0.2f, 0.2f, 0.2f, 1.0f};
  EXPECT_EQ(b.DrawnEmission(), vec4(0.2f, 0.2f, 0.2f, 1.0f)) << "the shared material reaches every user";
}

TEST_F(MeshRendererTest, PropertyIdsAreStablePerName) {
  // The name is not one of the built-in properties, so it gets an id of its own. Asking again must
  // return the same one, or ids kept by callers would stop matching.
  const int glow = engine::MaterialPropertyBlock::PropertyToId("_GlowStrength");
  EXPECT_EQ(engine::MaterialPropertyBlock::PropertyToId("_GlowStrength"), glow);
  EXPECT_NE(glow, engine::MaterialPropertyBlock::ColorId);
  EXPECT_NE(glow, engine::MaterialPropertyBlock::EmissionColorId);
}

TEST_F(MeshRendererTest, BlendShapesAreSetByNameOnEveryShapeOfThatName) {
  // Smile appears twice, at index 0 and 2, with different scales; the first has scale 1 and
  // deforms nothing, so any visible change comes from the second.
  auto mesh = std::make_shared<const engine::Mesh>(
      std::vector{engine::MeshPart::Sphere(0.5f)},
      std::vector<engine::BlendShape>{{"Smile", vec3(1.0f)}, {"Size", vec3(2.0f)}, {"Smile", vec3(1.0f, 1.5f, 1.0f)}});
  auto& face = Make("Face", nullptr, mesh);
  ASSERT_EQ(mesh->BlendShapeCount(), 3);
  EXPECT_EQ(mesh->GetBlendShapeName(1), "Size");
  EXPECT_EQ(face.GetBlendShapeWeight("Smile"), 0.0f);

  EXPECT_TRUE(face.SetBlendShapeWeight("Smile", 40.0f));
  EXPECT_EQ(face.GetBlendShapeWeight(0), 40.0f);
  EXPECT_EQ(face.GetBlendShapeWeight(2), 40.0f) << "both shapes named Smile";
  EXPECT_EQ(face.GetBlendShapeWeight(1), 0.0f);
  // A weight is a percentage of the way from 1 to the shape's scale: at 40, y becomes 1 + (1.5 -
  // 1) * 0.4 = 1.2.
  EXPECT_EQ(face.DeformScale(), vec3(1.0f, 1.2f, 1.0f));

  face.SetBlendShapeWeight(1, 100.0f);
  EXPECT_EQ(face.GetBlendShapeWeight("Size"), 100.0f);
  // Size at full weight doubles every axis, and y also carries the 1.2 from Smile: 2 * 1.2 = 2.4.
  EXPECT_EQ(face.DeformScale(), vec3(2.0f, 2.4f, 2.0f)) << "shapes multiply";

  EXPECT_FALSE(face.SetBlendShapeWeight("Frown", 10.0f)) << "a name the mesh lacks";
  EXPECT_EQ(face.GetBlendShapeWeight("Frown"), 0.0f);
  // The capture has to exist before the call whose message it should hold.
  engine::LogCapture log;
  face.SetBlendShapeWeight(5, 10.0f);
  EXPECT_TRUE(log.Contains("no blend shape 5")) << "an index out of range is reported, not applied";

  // The same mesh is passed again, and even so the weights go back to zero.
  face.SetMesh(mesh);
  EXPECT_EQ(face.GetBlendShapeWeight("Smile"), 0.0f) << "a new mesh starts undeformed";
}

} // namespace
