#pragma once
// The tutorial as authored in content/tutorial.json: its steps, each with the pointers a player
// sees while it runs, the base object its guide line leads to, the action its start runs and the
// step it hands over to; and the wheat pile the first steps fill.
//
// A pointer follows a widget of the screen by path ("Canvas/Footer/Page3Button") or an object of
// the base by name ("WheatPile", "SellSpot"). Objects are checked here against what the base holds;
// widgets are built by the screens, so a path is looked up when its step starts.
#include "game/content/TutorialStepEnum.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view TutorialFile = "tutorial.json";

// Where a widget's pointer sits: above it pointing down, or below it pointing up.
enum class PointerSide { Above, Below };
// How it moves: toward its target and back, or along it from left to right (a slider's drag).
enum class PointerMotion { Bob, Swipe };

struct TutorialPointerDef {
  std::string Widget; // a widget path, or empty for an object of the base
  std::string Object; // a base object's name (BaseArea/<Object>), or empty for a widget
  std::string Icon;   // an icon of icons.json
  PointerSide Side = PointerSide::Above;
  PointerMotion Motion = PointerMotion::Bob;
  float Height = 2.5f; // an object's pointer: world units above the object's origin
  // Widget paths: the pointer shows only while While shows (the page its object stands on) and
  // hides while Unless shows (a way back to a page, say). Empty: no condition.
  std::string While;
  std::string Unless;

  // What the pointer follows, as the automation names it.
  const std::string& TargetName() const { return Widget.empty() ? Object : Widget; }
};

// What a step's start runs beside showing its pointers.
enum class TutorialAction { None, CollectWheat };

struct TutorialStepDef {
  TutorialStepEnum StepEnum = TutorialStepEnum::None;
  std::vector<TutorialPointerDef> TutorialObjects;
  TutorialAction OnStepStart = TutorialAction::None;
  std::string Target; // a base object's name the guide line leads to; empty for none
  TutorialStepEnum NextStepEnum = TutorialStepEnum::None;
};

struct TutorialContent {
  std::vector<TutorialStepDef> TutorialSteps;
  std::string WheatHolder; // a pile id of piles.json

  const TutorialStepDef* Find(TutorialStepEnum step) const {
    for (const TutorialStepDef& def : TutorialSteps)
      if (def.StepEnum == step) return &def;
    return nullptr;
  }
};

// The names of the base's objects a pointer or a line may lead to: its piles and buildings and
// the sell spot.
bool IsBaseObject(const GameContent& content, std::string_view name);

// Reads tutorial.json into content.Tutorial; piles, buildings and icons are read before. Refuses
// a step named twice, a next step that has no step, a chain that comes back on itself, and a
// target the base lacks.
void ReadTutorial(const JsonReader& file, GameContent& content);

} // namespace game
