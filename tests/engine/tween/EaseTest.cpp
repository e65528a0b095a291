/*
 * Pins the easing curves and the parser for their names. Each curve is tried as a plain function
 * of t, at its ends, past them and at chosen points, so no engine or scene is needed. A table of
 * spellings and a walk over AllEases cover the parser.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using engine::Ease;

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (const Ease ease : engine::AllEases()) {
    SCOPED_TRACE(engine::EaseName(ease));
    // Compared without a tolerance, because a finished tween is expected to land on its end value
    // exactly.
    EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f);
    // Outside [0, 1] the curve holds its ends.
    EXPECT_EQ(engine::Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(engine::Evaluate(ease, 1.5f), 1.0f);
  }
}

TEST(EaseTest, MidpointsFollowTheirCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // At 0.5 a symmetric curve gives 0.5 whatever its power, so InOutQuad is sampled at 0.25: 2 *
  // 0.25 * 0.25 = 0.125. The back curves leave the 0 to 1 range, so results must not be clamped.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},    {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutExpo, 0.5f, 0.96875f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::EaseName(c.ease));
    EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

// For example, InOutQuad gives 0.02 at 0.1 and 0.98 at 0.9, which add up to 1.
TEST(EaseTest, InOutCurvesAreSymmetricAboutTheMiddle) {
  for (const Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutBack, Ease::InOutBounce,
                          Ease::InOutExpo, Ease::InOutElastic}) {
    SCOPED_TRACE(engine::EaseName(ease));
    for (const float t : {0.1f, 0.3f, 0.45f})
      EXPECT_NEAR(engine::Evaluate(ease, t) + engine::Evaluate(ease, 1.0f - t), 1.0f, 1e-4f);
  }
}

TEST(EaseTest, DefaultIsOutQuad) { EXPECT_EQ(engine::DefaultEase, Ease::OutQuad); }

TEST(EaseTest, ParsesContentNamesInEveryCommonSpelling) {
  struct Case {
    std::string_view name;
    std::optional<Ease> expected;
  };
  // Case, hyphens, underscores and spaces are ignored, but the rest must match a whole name.
  const Case cases[] = {
      {"out-back", Ease::OutBack},      {"OutBack", Ease::OutBack}, {"in_out_cubic", Ease::InOutCubic},
      {"In Out Quad", Ease::InOutQuad}, {"linear", Ease::Linear},   {"OUTBOUNCE", Ease::OutBounce},
      {"in-back", Ease::InBack},        {"", std::nullopt},         {"out", std::nullopt},
      {"out-backk", std::nullopt},      {"bounce", std::nullopt},   {"--", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::ParseEase(c.name), c.expected);
  }
  for (const Ease ease : engine::AllEases()) EXPECT_EQ(engine::ParseEase(engine::EaseName(ease)), ease);
}

} // namespace
