/*
 * Checks a terrain's grid of detail values, the record of changed regions a renderer can ask for,
 * and the terrain's listing in the render registry. Edits advance a change counter, and
 * ChangedSince turns an older counter value into one rectangle covering what changed after it. The
 * terrain remembers a limited number of changes, so a watcher too far behind gets the whole grid.
 * The fixture's scene owns the terrain that the tests reach through a plain pointer.
 */
#include "engine/terrain/Terrain.h"

#include "engine/scene/RenderRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::DetailRect;

class TerrainTest : public ::testing::Test {
protected:
  static constexpr int N = 8;
  void SetUp() override {
    auto& object = scene.CreateObject("Field");
    // x and z differ, and so do the two sides of Size, so that swapped axes would show. 16 by 8
    // units over 8 × 8 cells make a cell 2 by 1. The height of 2 has no part in WorldPosition.
    object.LocalPosition = {10.0f, 2.0f, -4.0f};
    terrain = &object.AddComponent<engine::Terrain>();
    terrain->Size = {16.0f, 8.0f};
    terrain->SetDetailLayout(N, {{"crop", {1, 1, 0, 1}}, {"stubble", {0.5f, 0.4f, 0.1f, 1}}});
  }
  engine::Scene scene{0, "Test"};
  engine::Terrain* terrain = nullptr;
};

TEST_F(TerrainTest, LayoutGivesOneZeroLayerPerPrototype) {
  EXPECT_EQ(terrain->DetailResolution(), N);
  ASSERT_EQ(terrain->DetailLayerCount(), 2);
  EXPECT_EQ(terrain->DetailPrototypes()[1].Texture, "stubble");
  for (int layer = 0; layer < 2; ++layer)
    for (int v : terrain->DetailLayer(layer)) ASSERT_EQ(v, 0);
  EXPECT_EQ(terrain->WorldPosition(), glm::vec2(10.0f, -4.0f));
  EXPECT_EQ(terrain->CellSize(), glm::vec2(2.0f, 1.0f));
}

TEST_F(TerrainTest, AWholeLayerSetsCellsAtXPlusNTimesZ) {
  std::vector<int> values(N * N);
  for (int i = 0; i < N * N; ++i) values[i] = i;
  terrain->SetDetailLayer(1, values);
  EXPECT_EQ(terrain->Detail(1, 3, 5), 3 + N * 5);
  EXPECT_EQ(terrain->Detail(0, 3, 5), 0);
  EXPECT_EQ(std::vector<int>(terrain->DetailLayer(1).begin(), terrain->DetailLayer(1).end()), values);
}

TEST_F(TerrainTest, ARectangleReadsAndWritesOnlyItsCells) {
  const DetailRect rect{2, 5, 3, 2}; // x 2..4, z 5..6
  const std::vector<int> values{1, 2, 3, 4, 5, 6};
  terrain->SetDetailLayer(0, rect, values);
  for (int z = 0; z < N; ++z)
    for (int x = 0; x < N; ++x) {
      const bool inside = x >= 2 && x < 5 && z >= 5 && z < 7;
      // The buffer runs along x first within the rectangle: cell (4, 6) reads values[(6 - 5) * 3 +
      // (4 - 2)], which is 6.
      ASSERT_EQ(terrain->Detail(0, x, z), inside ? values[(z - 5) * 3 + (x - 2)] : 0) << x << "," << z;
    }
  std::vector<int> back(6);
  terrain->GetDetailLayer(0, rect, back);
  EXPECT_EQ(back, values);
  // A rectangle along the far edges.
  std::vector<int> corner(1);
  terrain->SetDetailLayer(0, {N - 1, N - 1, 1, 1}, std::vector<int>{9});
  terrain->GetDetailLayer(0, {N - 1, N - 1, 1, 1}, corner);
  EXPECT_EQ(corner[0], 9);
}

TEST_F(TerrainTest, TheRendererLearnsWhichCellsChanged) {
  const uint64_t seen = terrain->ChangeCount();
  EXPECT_TRUE(terrain->ChangedSince(seen).Empty());

  terrain->SetDetailLayer(0, {1, 1, 2, 2}, std::vector<int>(4, 3));
  terrain->SetDetailLayer(1, {4, 0, 1, 3}, std::vector<int>(3, 3));
  EXPECT_EQ(terrain->ChangeCount(), seen + 2);
  // The edits cover x 1..2, z 1..2 on one layer and x 4, z 0..2 on the other. The answer is their
  // bounding rectangle, x 1..4, z 0..2. Starting one count later leaves the second edit alone.
  EXPECT_EQ(terrain->ChangedSince(seen), (DetailRect{1, 0, 4, 3}));
  EXPECT_EQ(terrain->ChangedSince(seen + 1), (DetailRect{4, 0, 1, 3}));

  // A watcher further behind than the terrain remembers redraws everything.
  const uint64_t old = terrain->ChangeCount();
  for (int i = 0; i < 40; ++i) terrain->SetDetailLayer(0, {0, 0, 1, 1}, std::vector<int>{i});
  EXPECT_EQ(terrain->ChangedSince(old), (DetailRect{0, 0, N, N}));
  EXPECT_EQ(terrain->ChangedSince(terrain->ChangeCount() - 1), (DetailRect{0, 0, 1, 1}));

  // Exactly as far behind as the terrain remembers, and one further.
  const uint64_t edge = terrain->ChangeCount();
  terrain->SetDetailLayer(0, {2, 3, 1, 1}, std::vector<int>{1});
  // Together with the line above this makes 16 changes after edge. Cells (2, 3) and (5, 6) span x
  // 2..5, z 3..6, hence {2, 3, 4, 4}. From edge - 1 there are 17, whose bounds would be {0, 0, 6,
  // 7}; the whole grid comes back because the oldest is forgotten.
  for (int i = 0; i < 15; ++i) terrain->SetDetailLayer(0, {5, 6, 1, 1}, std::vector<int>{i});
  EXPECT_EQ(terrain->ChangedSince(edge), (DetailRect{2, 3, 4, 4}));
  EXPECT_EQ(terrain->ChangedSince(edge - 1), (DetailRect{0, 0, N, N}));

  const uint64_t before = terrain->ChangeCount();
  terrain->SetDetailPrototype(0, {"barley", {1, 0.8f, 0.3f, 1}});
  EXPECT_EQ(terrain->DetailPrototypes()[0].Texture, "barley");
  EXPECT_EQ(terrain->ChangedSince(before), (DetailRect{0, 0, N, N}));

  // A layer written in place counts as changed whole.
  const uint64_t edited = terrain->ChangeCount();
  terrain->EditDetailLayer(1)[3 + N * 5] = 9;
  EXPECT_EQ(terrain->Detail(1, 3, 5), 9);
  EXPECT_EQ(terrain->ChangedSince(edited), (DetailRect{0, 0, N, N}));
}

TEST(Terrain, IsListedForTheRendererWhileEnabled) {
  engine::RenderRegistry registry;
  engine::Services services;
  services.SetRenderRegistry(&registry);
  // Declared after the registry and the services it points to, so that it is destroyed before
  // them.
  engine::Scene scene{0, "Field", &services};
  scene.Activate();
  auto& object = scene.CreateObject("Field");
  auto& terrain = object.AddComponent<engine::Terrain>();
  ASSERT_EQ(registry.Terrains.Items().size(), 1u);
  EXPECT_EQ(registry.Terrains.Items()[0], &terrain);
  terrain.SetEnabled(false);
  EXPECT_TRUE(registry.Terrains.Empty());
  terrain.SetEnabled(true);
  EXPECT_EQ(registry.Terrains.Items().size(), 1u);
  // No frame runs before the next check, so the terrain must be unlisted by the time Destroy
  // returns.
  scene.Destroy(object);
  EXPECT_TRUE(registry.Terrains.Empty());
}

} // namespace
