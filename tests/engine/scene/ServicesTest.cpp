// A scene gets its services from whoever builds it: an engine, or a test that fills the record
// with only what it needs. A service asked for and not given is a wiring fault.
#include "engine/scene/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiSystem.h"
#include "support/UiServices.h"

#include <gtest/gtest.h>

namespace {

TEST(Services, AHandFilledRecordIsEnoughForTheWidgetsThatUseIt) {
  testing_support::UiServices host;
  engine::TextInput* field = nullptr;
  host.scenes.Register(0, "Widgets", [&](engine::Scene& s) {
    auto& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto& object = s.CreateObject("Name", &canvas);
    object.AddComponent<engine::RectTransform>();
    field = &object.AddComponent<engine::TextInput>();
  });
  host.scenes.LoadNow(0);
  // The scene's copy of the host's record.
  EXPECT_EQ(&field->Services().Ui(), &host.ui);
  EXPECT_EQ(&field->Services().Scenes(), &host.scenes);
  field->Focus();
  EXPECT_EQ(host.ui.FocusedInput(), field);
  field->Blur();
  EXPECT_EQ(host.ui.FocusedInput(), nullptr);
}

TEST(ServicesDeathTest, AServiceTheHostDidNotGiveFailsWhereItIsAskedFor) {
  EXPECT_DEATH(
      {
        engine::Scene bare(0, "Bare");
        bare.Activate();
        auto& canvas = bare.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>(); // registers with the UI system on enable
      },
      "does not provide");
}

} // namespace
