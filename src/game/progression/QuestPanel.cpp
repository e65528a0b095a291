#include "game/progression/QuestPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/WidgetKit.h"
#include "game/progression/QuestManager.h"

namespace game {

namespace {

using engine::SceneObject;
using namespace widgets;

const glm::vec4 PanelBack{0.13f, 0.16f, 0.22f, 0.9f};
const glm::vec4 IconBack{0.99f, 0.96f, 0.88f, 1.0f};

engine::Image& Picture(SceneObject& parent, std::string name, glm::vec2 size) {
  auto& object = Child(parent, std::move(name));
  Centered(object, size);
  auto& image = Fill(object, White);
  image.RaycastTarget = false;
  return image;
}

} // namespace

void BuildQuestPanel(SceneObject& canvas, QuestManager& quests) {
  // On the play page's overlay, which the other pages and a field run hide with it; drawn under
  // the level bar and every pop-up.
  SceneObject* page = canvas.FindChild("BasePage");
  auto& holder = Child(page ? *page : canvas, "QuestPanelParent");
  Stretch(holder);

  auto& panel = Child(holder, "QuestPanel");
  // Under the level bar, clear of the resource panel on the right.
  Rect(panel, {0.0f, 1.0f}, {0.5f, 0.5f}, {QuestPanelWidth, QuestPanelHeight},
       {14.0f + QuestPanelWidth * 0.5f, -90.0f - QuestPanelHeight * 0.5f});
  // Presses pass through it to the joystick, but for the info button's.
  Fill(panel, PanelBack, 24.0f).RaycastTarget = false;

  auto& ring = Child(panel, "IconRing");
  Rect(ring, {0.0f, 0.5f}, {0.0f, 0.5f}, {62.0f, 62.0f}, {11.0f, 0.0f});
  Fill(ring, IconBack, 31.0f).RaycastTarget = false;
  engine::Image& icon = Picture(ring, "QuestIcon", {42.0f, 42.0f});

  auto& desc = Child(panel, "QuestDesc");
  Rect(desc, {0.0f, 0.5f}, {0.0f, 0.5f}, {210.0f, 44.0f}, {84.0f, 12.0f});
  engine::Text& text = Label(desc, "", 20.0f, White, engine::TextAlign::Left);

  auto& track = Child(panel, "QuestFillTrack");
  Rect(track, {0.0f, 0.5f}, {0.0f, 0.5f}, {210.0f, 16.0f}, {84.0f, -22.0f});
  Fill(track, Track, 8.0f).RaycastTarget = false;
  auto& fillObject = Child(track, "QuestFillBar");
  engine::Image& fill = BarFill(fillObject, Green, 8.0f);

  auto& info = Child(panel, "QuestInfoButton");
  Rect(info, {1.0f, 0.5f}, {1.0f, 0.5f}, {54.0f, 54.0f}, {-10.0f, 0.0f});
  Fill(info, Gold, 27.0f);
  Picture(info, "Glyph", {34.0f, 34.0f}).Sprite = "icon:Info";
  info.AddComponent<engine::Button>().onClick.Subscribe([&quests] { quests.CameraMoveToStepTarget(); }).Release();
  info.SetActive(false);

  panel.SetActive(false);
  quests.QuestPanel = panel.SelfRef();
  quests.QuestIcon = engine::RefOf(&icon);
  quests.QuestDesc = engine::RefOf(&text);
  quests.QuestFillBar = engine::RefOf(&fill);
  quests.QuestInfoButton = info.SelfRef();
}

} // namespace game
