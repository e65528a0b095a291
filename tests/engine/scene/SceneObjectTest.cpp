/*
 * Checks how objects in a live scene keep their activity and their place in the tree. The tests
 * build a tree in the LoadScene callback, change it through SetActive, SetParent, SetSiblingIndex
 * or Destroy, and compare the state read back with the notices that small components receive. Most
 * checks run without a frame in between, because the new state has to hold as soon as the call
 * returns.
 */
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

// Counts its enable notices, so its state can be checked against the object's activity.
struct Watcher : engine::Component {
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  void Update() override {}
};

// Counts the hierarchy notices its object and those above it send.
struct HierarchyWatcher : engine::Component {
  int notices = 0;
  void OnHierarchyChanged() override { ++notices; }
};

class SceneObjectTest : public testing_support::EngineFixture {};

// The slow but plain answer that the engine's flag is compared with: it reads only ActiveSelf on
// the way up, so a flag left stale by a move or a toggle shows as a mismatch.
bool WalkedActivity(const engine::SceneObject& object) {
  for (const engine::SceneObject* o = &object; o != nullptr; o = o->Parent())
    if (!o->ActiveSelf()) return false;
  return true;
}

TEST_F(SceneObjectTest, TheActivityFlagFollowsNestedSetActiveAndReparenting) {
  constexpr size_t Count = 8;
  std::array<engine::SceneObject*, Count> objects{};
  std::array<Watcher*, Count> watchers{};
  LoadScene([&](engine::Scene& s) {
    for (size_t i = 0; i < Count; ++i) {
      // Parents go by index as in a binary heap: 1 and 2 under 0, 3 and 4 under 1, 7 under 3,
      // which gives four levels for activity to pass through.
      objects[i] = &s.CreateObject("o" + std::to_string(i), i > 0 ? objects[(i - 1) / 2] : nullptr);
      watchers[i] = &objects[i]->AddComponent<Watcher>();
    }
  });
  Frames(1);
  // A fixed pseudo-random run of toggles and moves; a move never makes a cycle, since an object
  // only goes under one made before it.
  uint32_t seed = 12345;
  const auto next = [&seed](uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  for (int step = 0; step < 400; ++step) {
    const size_t i = next(Count);
    // Object 0 has nothing made before it, so it is only toggled; i > 0 also keeps next(i) from
    // taking a remainder by zero.
    if (next(3) == 0 && i > 0)
      objects[i]->SetParent(next(4) == 0 ? nullptr : objects[next(static_cast<uint32_t>(i))]);
    else
      objects[i]->SetActive(!objects[i]->ActiveSelf());
    if (step % 7 == 0) Frames(1);
    for (size_t k = 0; k < Count; ++k) {
      ASSERT_EQ(objects[k]->ActiveInHierarchy(), WalkedActivity(*objects[k])) << "object " << k << ", step " << step;
      // Enables lead disables by exactly one while the object is active and by none otherwise, so
      // a missed or doubled notice fails at the step that caused it.
      ASSERT_EQ(watchers[k]->enables - watchers[k]->disables, objects[k]->ActiveInHierarchy() ? 1 : 0)
          << "object " << k << ", step " << step;
    }
  }
  // Lets components enabled since the last frame start, since a pass holds only started ones. Each
  // object has one watcher, so members must equal active objects.
  Frames(1);
  size_t active = 0;
  for (const auto* o : objects) active += o->ActiveInHierarchy() ? 1 : 0;
  EXPECT_EQ(Active().PassMemberCount(engine::FramePass::Update), active);
}

TEST_F(SceneObjectTest, ChildrenReadTheNewStateInTheirParentsNotices) {
  engine::SceneObject* parent = nullptr;
  engine::SceneObject* child = nullptr;
  std::vector<bool> seen;
  struct Probe : engine::Component {
    // Has to be set before the probe is enabled, as calling an empty std::function throws. The
    // LoadScene callback is early enough, because components wake after it returns.
    std::function<void()> onChange;
    void OnEnable() override { onChange(); }
    void OnDisable() override { onChange(); }
  };
  LoadScene([&](engine::Scene& s) {
    parent = &s.CreateObject("parent");
    child = &s.CreateObject("child", parent);
    parent->AddComponent<Probe>().onChange = [&] { seen.push_back(child->ActiveInHierarchy()); };
  });
  seen.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  engine.reset(); // its last notices still see this test's locals
}

TEST_F(SceneObjectTest, DestroyedObjectsAreInactiveAndLeaveTheirParentsChildren) {
  engine::SceneObject* parent = nullptr;
  LoadScene([&](engine::Scene& s) {
    parent = &s.CreateObject("parent");
    for (int i = 0; i < 4; ++i) s.CreateObject("c" + std::to_string(i), parent);
  });
  // Fetched before the first Destroy, because that moves the remaining children down and Child(1)
  // would then be c2.
  engine::SceneObject* second = parent->Child(1);
  Active().Destroy(*parent->Child(0));
  Active().Destroy(*second);
  EXPECT_FALSE(second->ActiveInHierarchy());
  ASSERT_EQ(parent->Children().size(), 2u);
  EXPECT_EQ(parent->Child(0)->Name, "c2");
  parent->Child(1)->SetSiblingIndex(0);
  EXPECT_EQ(parent->Child(0)->Name, "c3");
  Frames(1);
  EXPECT_EQ(parent->Children().size(), 2u);
}

// A move to where the object already stands tells nobody, so a widget kept on top by moving it
// first every time does not lay the interface out again.
TEST_F(SceneObjectTest, ASiblingMoveNoticesOnlyWhenTheOrderChanges) {
  struct Case {
    size_t from;
    // An index past the end means the last place: with three children 99 acts like 2, which is a
    // move for c0 but not for c2.
    size_t to;
    int notices;
    const char* order;
  };
  const Case cases[] = {
      {0, 0, 0, "c0 c1 c2"}, {2, 2, 0, "c0 c1 c2"}, {2, 99, 0, "c0 c1 c2"}, {1, 0, 1, "c1 c0 c2"},
      {0, 2, 1, "c1 c2 c0"}, {0, 99, 1, "c1 c2 c0"}, {2, 1, 1, "c0 c2 c1"},
  };
  for (const Case& c : cases) {
    engine::SceneObject* parent = nullptr;
    LoadScene([&](engine::Scene& s) {
      parent = &s.CreateObject("parent");
      for (int i = 0; i < 3; ++i) s.CreateObject("c" + std::to_string(i), parent);
    });
    auto& watcher = parent->Child(c.from)->AddComponent<HierarchyWatcher>();
    parent->Child(c.from)->SetSiblingIndex(c.to);
    std::string order;
    for (auto* child : parent->Children()) order += (order.empty() ? "" : " ") + child->Name;
    EXPECT_EQ(order, c.order) << c.from << " to " << c.to;
    EXPECT_EQ(watcher.notices, c.notices) << c.from << " to " << c.to;
  }
}

} // namespace
