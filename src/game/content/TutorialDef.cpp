/*
 * Builds the tutorial from its parsed form in two passes. The first reads each step with its
 * pointers, optional start action and optional target, checking names against the piles, buildings
 * and icons already in content, so those must be loaded earlier. The second follows the next links
 * from every step, which is possible only when all steps are stored. Errors go to the node that
 * caused them.
 */
#include "game/content/TutorialDef.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <spdlog/fmt/fmt.h>

#include <utility>

namespace game {
namespace {

// The sell panel's spot of piles.json stands in the base under this name.
constexpr std::string_view SellSpotName = "SellSpot";

TutorialStepEnum ReadStep(const JsonReader& node) {
  const std::string name = node.String();
  const std::optional<TutorialStepEnum> step = ParseTutorialStep(name);
  if (!step) node.Fail(fmt::format("unknown step \"{}\"", name));
  return *step;
}

std::string ReadBaseObject(const JsonReader& node, const GameContent& content) {
  std::string name = node.Text();
  if (!IsBaseObject(content, name))
    node.Fail(fmt::format("the base has no \"{}\" (a pile, a building or {})", name, SellSpotName));
  return name;
}

// "Canvas/Footer/Page3Button": a widget's path from its canvas, each name plain.
std::string ReadWidgetPath(const JsonReader& node) {
  std::string path = node.Text();
  const std::string_view view = path;
  // Walks the path one name at a time: "Canvas/Footer" gives "Canvas", then begin moves to 7 and
  // gives "Footer".
  for (size_t begin = 0;;) {
    // For the last name slash is npos, and npos - begin is still a huge count, which substr cuts
    // off at the end of the text.
    const size_t slash = view.find('/', begin);
    if (!JsonReader::IsPlain(view.substr(begin, slash - begin)))
      node.Fail(fmt::format("\"{}\" is not a widget path (plain names joined by /)", path));
    if (slash == std::string_view::npos) break;
    begin = slash + 1;
  }
  return path;
}

// Reads one pointer, whose target is either a widget or a base object. The target is settled first
// because the later keys depend on it: side and swipe belong to widgets, height to objects.
// Optional keys left out keep the defaults of TutorialPointerDef.
TutorialPointerDef ReadPointer(const JsonReader& node, const GameContent& content) {
  node.ExpectObject({"widget", "object", "icon", "side", "motion", "height", "while", "unless"});
  TutorialPointerDef def;
  // The two answers are equal when both keys are present and when neither is, so one test refuses
  // both cases.
  if (node.Has("widget") == node.Has("object")) node.Fail("expected one of \"widget\": path or \"object\": name");
  if (node.Has("widget")) {
    def.Widget = ReadWidgetPath(node.Field("widget"));
    if (node.Has("height")) node.Field("height").Fail("only an object's pointer stands at a height");
  } else {
    def.Object = ReadBaseObject(node.Field("object"), content);
    if (node.Has("side")) node.Field("side").Fail("an object's pointer always stands above it");
    if (node.Has("height")) def.Height = node.Field("height").FloatAbove(0.0f);
  }
  const JsonReader icon = node.Field("icon");
  def.Icon = icon.Text();
  if (!Contains(content.Icons, &IconDef::Name, def.Icon)) icon.Fail(fmt::format("unknown icon \"{}\"", def.Icon));
  if (node.Has("side")) {
    const JsonReader side = node.Field("side");
    const std::string name = side.String();
    if (name == "above")
      def.Side = PointerSide::Above;
    else if (name == "below")
      def.Side = PointerSide::Below;
    else
      side.Fail(fmt::format("unknown side \"{}\" (above or below)", name));
  }
  if (node.Has("motion")) {
    const JsonReader motion = node.Field("motion");
    const std::string name = motion.String();
    if (name == "bob")
      def.Motion = PointerMotion::Bob;
    else if (name == "swipe" && !def.Widget.empty())
      def.Motion = PointerMotion::Swipe;
    else
      motion.Fail(fmt::format("unknown motion \"{}\" (bob, or swipe along a widget)", name));
  }
  if (node.Has("while")) def.While = ReadWidgetPath(node.Field("while"));
  if (node.Has("unless")) def.Unless = ReadWidgetPath(node.Field("unless"));
  return def;
}

} // namespace

// Compares against pile ids first, then building ids, and accepts the sell spot by its fixed name
// without any lookup. Called before piles and buildings are loaded, it would know only the sell
// spot.
bool IsBaseObject(const GameContent& content, std::string_view name) {
  for (const PileDef& pile : content.Storage.Piles)
    if (pile.ID == name) return true;
  for (const BuildingDef& building : content.Base.Buildings)
    if (building.ID == name) return true;
  return name == SellSpotName;
}

void ReadTutorial(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"wheatPile", "steps"});
  TutorialContent& tutorial = content.Tutorial;
  const JsonReader wheat = file.Field("wheatPile");
  tutorial.WheatHolder = wheat.Text();
  if (!Contains(content.Storage.Piles, &PileDef::ID, tutorial.WheatHolder))
    wheat.Fail(fmt::format("unknown pile \"{}\"", tutorial.WheatHolder));

  const JsonReader list = file.Field("steps");
  for (size_t i = 0; i < list.Entries(); ++i) {
    const JsonReader entry = list.At(i);
    entry.ExpectObject({"step", "pointers", "onStart", "target", "next"});
    TutorialStepDef def;
    const JsonReader step = entry.Field("step");
    def.StepEnum = ReadStep(step);
    // ReadStep accepts "None" because a next field uses it to end a chain, so it has to be ruled
    // out here for the step itself.
    if (def.StepEnum == TutorialStepEnum::None) step.Fail("None is no step");
    // Keeping steps unique also means that Find, which returns the first match, has one possible
    // answer in the chain check below.
    if (tutorial.Find(def.StepEnum)) step.Fail(fmt::format("step \"{}\" is written twice", Name(def.StepEnum)));
    const JsonReader pointers = entry.Field("pointers");
    for (size_t p = 0; p < pointers.EntriesOrNone(); ++p)
      def.TutorialObjects.push_back(ReadPointer(pointers.At(p), content));
    if (entry.Has("onStart")) {
      const JsonReader action = entry.Field("onStart");
      if (action.String() != "CollectWheat")
        action.Fail(fmt::format("unknown action \"{}\" (CollectWheat)", action.String()));
      def.OnStepStart = TutorialAction::CollectWheat;
    }
    if (entry.Has("target")) def.Target = ReadBaseObject(entry.Field("target"), content);
    // Whether this step exists cannot be judged yet, as it may be an entry further down the list.
    def.NextStepEnum = ReadStep(entry.Field("next"));
    tutorial.TutorialSteps.push_back(std::move(def));
  }

  // Every chain reaches its end: each next step exists, and none comes round again.
  for (size_t i = 0; i < tutorial.TutorialSteps.size(); ++i) {
    // Each entry added exactly one step, so index i means the same step in the file and in
    // TutorialSteps.
    const JsonReader next = list.At(i).Field("next");
    // Pointers into the vector stay valid during the walk because nothing is added to it any more.
    const TutorialStepDef* at = &tutorial.TutorialSteps[i];
    for (size_t hops = 0; at->NextStepEnum != TutorialStepEnum::None; ++hops) {
      const TutorialStepDef* following = tutorial.Find(at->NextStepEnum);
      if (!following) {
        // A missing step is reported only from the entry that names it. When the walk meets it
        // further along, it just stops, so the message lands on the right next field.
        if (at == &tutorial.TutorialSteps[i]) next.Fail(fmt::format("no step \"{}\" in steps", Name(at->NextStepEnum)));
        break; // that step's own check names it
      }
      // A chain without a loop has fewer hops than there are steps. With two steps, A to B to A,
      // hops 0 and 1 pass and hop 2 is refused; a step naming itself is caught the same way.
      if (hops >= tutorial.TutorialSteps.size())
        next.Fail(fmt::format("the chain from \"{}\" comes back on itself and never ends",
                              Name(tutorial.TutorialSteps[i].StepEnum)));
      at = following;
    }
  }
}

} // namespace game
