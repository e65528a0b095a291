// A slider's value follows the finger along it; its fill and handle follow the value.
#include "UiFixture.h"

#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

namespace {

using glm::vec2;

// With the range 0 to 120 over 200 pixels, a finger at x gives (x - 100) / 200 x 120. Each
// notified value is kept in changes, so tests can check both the values and how often they were
// announced.
class SliderTest : public testing_support::UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    LoadScene([](engine::Scene&) {});
    auto& canvas = MakeCanvas(Active());
    // 200 pixels long, from x 100 to 300.
    slider = &Panel(canvas, "Slider", 100, 100, 200, 20).Object().AddComponent<engine::Slider>();
    slider->MaxValue = 120.0f;
    fill = &Box(slider->Object(), "Fill", 0, 0, 0, 0);
    fill->Stretch();
    handle = &Box(slider->Object(), "Handle", 0, 0, 10, 20);
    // The handle's middle marks the value: at 60 of 120 it lies at x 200, so the handle spans 195
    // to 205.
    handle->Pivot = {0.5f, 0.5f};
    handle->AnchorMin = {0.0f, 0.5f};
    handle->AnchorMax = {0.0f, 0.5f};
    handle->AnchoredPosition = vec2(0.0f);
    slider->FillRect = engine::RefOf(fill);
    slider->HandleRect = engine::RefOf(handle);
    token = slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
  }
  engine::Slider* slider = nullptr;
  engine::RectTransform* fill = nullptr;
  engine::RectTransform* handle = nullptr;
  std::vector<float> changes;
  engine::Subscription token;
};

TEST_F(SliderTest, TheValueFollowsTheFingerFromThePress) {
  // The press alone sets the value, before any move: 50 / 200 x 120 = 30.
  Down({150, 110});
  EXPECT_FLOAT_EQ(slider->Value(), 30.0f);
  Move({250, 300}); // off the slider, still dragging it
  EXPECT_FLOAT_EQ(slider->Value(), 90.0f);
  Move({900, 110});
  EXPECT_FLOAT_EQ(slider->Value(), 120.0f) << "clamped to the maximum";
  Up({900, 110});
  // One entry for each new value; the release at the same spot adds none.
  EXPECT_EQ(changes, (std::vector<float>{30.0f, 90.0f, 120.0f}));

  ExpectRect(ScreenRect(*fill), {100, 100}, {300, 120});
  // Fill and handle follow this value too, but the count of notifications stays at three.
  slider->SetValueWithoutNotify(60.0f);
  ExpectRect(ScreenRect(*fill), {100, 100}, {200, 120});
  ExpectRect(ScreenRect(*handle), {195, 100}, {205, 120});
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(SliderTest, WholeNumbersAndTheRangeConstrainTheValue) {
  slider->WholeNumbers = true;
  Down({101, 110}); // 0.6 along the range
  // One pixel is 1 / 200 x 120 = 0.6, which rounds to 1.
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  Up({101, 110});
  slider->SetValue(500.0f);
  EXPECT_FLOAT_EQ(slider->Value(), 120.0f);
  // Nothing sets the value again here: reading it applies the current range.
  slider->MaxValue = 40.0f;
  EXPECT_FLOAT_EQ(slider->Value(), 40.0f) << "a lower maximum reads the value down to it";
  slider->MaxValue = 0.0f;
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
  // With both ends at 0 there is no span to divide by, and the result is 0.
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.0f) << "an empty range";
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresTheFinger) {
  slider->Interactable = false;
  // On an interactable slider this press would give 90.
  Down({250, 110});
  Move({280, 110});
  Up({280, 110});
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
  EXPECT_TRUE(changes.empty());
}

} // namespace
