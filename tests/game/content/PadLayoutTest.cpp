// The base's layout as content/ lays it: no pad lies on a path, a building, a machine, a pile, a
// garden, a tree or another pad shown at the same time. An unlock pad stands where its machine or
// garden will appear, and its owner's upgrade pad only shows once it is gone, so those may meet.
#include "game/content/ContentLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Area {
  std::string What;
  std::string Owner; // a machine or garden id, or empty
  glm::vec2 Min, Max; // on the ground: world x and z
};

Area Around(std::string what, std::string owner, glm::vec3 centre, glm::vec2 size) {
  const glm::vec2 c(centre.x, centre.z);
  return {std::move(what), std::move(owner), c - 0.5f * size, c + 0.5f * size};
}

bool Overlap(const Area& a, const Area& b) {
  return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

// The path's strip, as squares of its width laid along it every quarter unit.
void AddPath(std::vector<Area>& areas, const game::PathDef& path) {
  const float length = glm::length(path.To - path.From);
  const int steps = static_cast<int>(std::ceil(length / 0.25f));
  for (int i = 0; i <= steps; ++i) {
    const glm::vec2 at = path.From + (path.To - path.From) * (static_cast<float>(i) / static_cast<float>(steps));
    areas.push_back(Around("a path", "", {at.x, 0.0f, at.y}, glm::vec2(path.Width)));
  }
}

TEST(PadLayout, NoPadLiesOnWhatIsShownBesideIt) {
  std::string error;
  const auto content = game::LoadContent(ACREFIELD_CONTENT_DIR, &error);
  ASSERT_TRUE(content) << error;

  std::vector<Area> areas;
  for (const game::PathDef& path : content->Base.Paths) AddPath(areas, path);
  for (const game::BuildingDef& building : content->Base.Buildings) {
    if (!building.Collider) continue;
    const game::FootprintDef& f = *building.Collider;
    // A box turned by a quarter keeps its extents swapped; any other turn, its bounding circle.
    const float turn = std::fmod(std::abs(building.RotationY), 180.0f);
    glm::vec2 size = f.Circle ? glm::vec2(2.0f * f.Radius) : f.Size;
    if (!f.Circle && turn == 90.0f) size = {size.y, size.x};
    else if (!f.Circle && turn != 0.0f) size = glm::vec2(glm::length(f.Size));
    areas.push_back(Around(building.ID, "", building.Position + glm::vec3(f.Offset.x, 0.0f, f.Offset.y), size));
  }
  for (const game::MachineDef& m : content->Machines) {
    areas.push_back(Around(m.MachineID + "'s body", m.MachineID, m.Position, m.Footprint));
    areas.push_back(Around(m.MachineID + "'s input spot", m.MachineID, m.InputSpot, m.InputVolume));
  }
  for (const game::PileDef& pile : content->Storage.Piles) areas.push_back(Around(pile.ID, "", pile.Position, pile.VolumeSize));
  areas.push_back(Around("the sell spot", "", content->Storage.SellSpotPosition, content->Storage.SellSpotVolume));
  for (const game::GardenDef& garden : content->Production.Gardens) {
    glm::vec2 low(0.0f), high(0.0f);
    for (const game::GardenCropDef& crop : garden.Crops) {
      low = glm::min(low, glm::vec2(crop.Offset.x, crop.Offset.z));
      high = glm::max(high, glm::vec2(crop.Offset.x, crop.Offset.z));
    }
    const glm::vec3 centre = garden.Position + glm::vec3(0.5f * (low.x + high.x), 0.0f, 0.5f * (low.y + high.y));
    areas.push_back(Around(garden.GardenID + "'s bed", garden.GardenID, centre, high - low + glm::vec2(1.0f)));
  }
  for (const game::TreeDef& tree : content->Production.Trees) areas.push_back(Around(tree.TreeID, "", tree.Position, glm::vec2(3.0f)));

  const auto& pads = content->Pads;
  for (size_t i = 0; i < pads.size(); ++i) {
    const game::PadDef& pad = pads[i];
    // An unlock pad shares the ground with what it opens: they are never shown together.
    const bool unlock = pad.Kind == game::PadKind::Unlocker;
    const Area square = Around(pad.ID, "", pad.Position, glm::vec2(pad.Size));
    const Area* last = nullptr; // a path's squares are told once
    for (const Area& other : areas)
      if (Overlap(square, other) && !(unlock && other.Owner == pad.Owner) && !(last && last->What == other.What)) {
        ADD_FAILURE() << pad.ID << " lies on " << other.What;
        last = &other;
      }
    for (size_t j = 0; j < i; ++j) {
      const game::PadDef& earlier = pads[j];
      // So does an unlock pad with its machine's upgrade pad, shown only once the machine is.
      const bool oneAfterTheOther = earlier.Owner == pad.Owner && (unlock != (earlier.Kind == game::PadKind::Unlocker));
      EXPECT_FALSE(Overlap(square, Around(earlier.ID, "", earlier.Position, glm::vec2(earlier.Size))) && !oneAfterTheOther)
          << pad.ID << " lies on " << earlier.ID;
    }
  }
}

} // namespace
