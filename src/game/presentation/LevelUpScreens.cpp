/*
 * Builds the level-up panel, the message banner and the investor and skip pop-ups under one
 * canvas, and hands them to ui along with the star template. The build functions for the four
 * screens lay out fixed-size widgets, store refs in ui to the parts that change later, and leave
 * their root switched off. No screen is shown here and the amounts are placeholders: both are left
 * to the holder of the refs. Button presses go back to ui or to RWManager. The handlers capture ui
 * by reference, so it must live as long as the buttons can be pressed.
 */
#include "game/presentation/LevelUpScreens.h"

#include "engine/ui/LayoutGroup.h"
#include "game/core/WhileAlive.h"
#include "game/core/WidgetKit.h"
#include "game/presentation/EX_UIManager.h"
#include "game/services/RWManager.h"

namespace game {

namespace {

using engine::SceneObject;
using namespace widgets;

const glm::vec4 RewardGold{0.98f, 0.72f, 0.16f, 1.0f};
const glm::vec4 Tile{0.95f, 0.89f, 0.76f, 1.0f};
const glm::vec4 Brown{0.55f, 0.35f, 0.15f, 1.0f};
const glm::vec4 Grey{0.62f, 0.6f, 0.56f, 1.0f};

engine::Image& Icon(SceneObject& parent, std::string name, std::string_view icon, glm::vec2 size,
                    glm::vec2 position = {}) {
  // The picture takes no touches, so a tap on an icon inside a button reaches the button under it.
  auto& object = Child(parent, std::move(name));
  Centered(object, size, position);
  auto& image = Fill(object, White, 0.0f, "icon:" + std::string(icon));
  image.RaycastTarget = false;
  return image;
}

// A round close button in the corner of a pop-up's content.
engine::Button& CornerClose(SceneObject& content) {
  auto& close = Child(content, "CloseButton");
  // Anchored to the top right corner with its centre 10 units in from both edges, so 22 of its 64
  // units hang outside the card.
  Rect(close, {1.0f, 1.0f}, {0.5f, 0.5f}, {64.0f, 64.0f}, {-10.0f, -10.0f});
  Fill(close, Red, 32.0f);
  Icon(close, "Glyph", "Close", {34.0f, 34.0f});
  return close.AddComponent<engine::Button>();
}

// A video button: the film icon, then its caption.
engine::Button& VideoButton(SceneObject& parent, glm::vec2 size, glm::vec2 position, std::string caption) {
  auto& button = Child(parent, "VideoButton");
  Centered(button, size, position);
  Fill(button, Green, size.y * 0.5f);
  // Both offsets follow the width, which keeps the caption clear of the film icon. At 320 wide the
  // icon is centred at -160 + 44 = -116 and ends at -94, while the caption is 320 - 90 = 230 wide
  // around 30 and starts at -85. The gap is 9 units at other widths too.
  Icon(button, "Glyph", "Video", {44.0f, 44.0f}, {-size.x * 0.5f + 44.0f, 0.0f});
  auto& label = Child(button, "Label");
  Centered(label, {size.x - 90.0f, size.y}, {30.0f, 0.0f});
  Label(label, std::move(caption), 30.0f);
  return button.AddComponent<engine::Button>();
}

// The template is a function-local static, built on the first call and kept until the program
// exits, so the address put in ui.StarPrefab stays good and repeated builds share one template.
// The lambda describes the root of a star; its picture lets touches through.
const engine::Template& Star() {
  static const engine::Template star{"LevelStar", [](SceneObject& root) {
                                       Rect(root, {0.0f, 0.0f}, {0.5f, 0.5f}, {72.0f, 72.0f}, {0.0f, 0.0f});
                                       Fill(root, White, 0.0f, "icon:Star").RaycastTarget = false;
                                     }};
  return star;
}

// A reward tile: its icon over its amount.
SceneObject& RewardLine(SceneObject& row, std::string name, std::string_view icon) {
  // The caller keeps a ref to the tile, not to its amount, so the text has to stay among the
  // tile's children for the amount to be found. The "0" is a placeholder.
  auto& line = Child(row, std::move(name));
  Centered(line, {120.0f, 116.0f});
  Fill(line, Tile, 24.0f).RaycastTarget = false;
  Icon(line, "Icon", icon, {58.0f, 58.0f}, {0.0f, 18.0f});
  auto& amount = Child(line, "Amount");
  Centered(amount, {116.0f, 38.0f}, {0.0f, -34.0f});
  Label(amount, "0", 30.0f, Ink);
  return line;
}

// Works on two objects: ModalPanel returns the content that the widgets go into, and its parent is
// the panel that is switched on and off. The ref kept as PlayerLevelUpPanel is therefore the
// parent's; hiding the content alone would leave the rest of the panel up.
void BuildLevelUpPanel(SceneObject& canvas, EX_UIManager& ui) {
  auto& content = ModalPanel(canvas, "LevelUpPanel", {460.0f, 640.0f}, {0.0f, -10.0f}, 40.0f);
  SceneObject& panel = *content.Parent();

  // A ribbon across the top edge.
  auto& ribbon = Child(content, "Ribbon");
  Rect(ribbon, {0.5f, 1.0f}, {0.5f, 0.5f}, {400.0f, 80.0f}, {0.0f, 0.0f});
  Fill(ribbon, RewardGold, 40.0f);
  Icon(ribbon, "LeftIcon", "LevelUp", {50.0f, 50.0f}, {-160.0f, 0.0f});
  Icon(ribbon, "RightIcon", "LevelUp", {50.0f, 50.0f}, {160.0f, 0.0f});
  auto& heading = Child(ribbon, "Title");
  Centered(heading, {260.0f, 70.0f});
  Label(heading, "LEVEL UP!", 44.0f);

  auto& frame = Child(content, "ProfileFrame");
  Centered(frame, {140.0f, 140.0f}, {0.0f, 180.0f});
  Fill(frame, {0.2f, 0.45f, 0.85f, 1.0f}, 70.0f).RaycastTarget = false;
  ui.LUP_Panel_ProfileImage = engine::RefOf(&Icon(frame, "LUP_Panel_ProfileImage", "Farmer", {108.0f, 108.0f}));

  auto& level = Child(content, "LUP_Panel_LevelText");
  Centered(level, {300.0f, 56.0f}, {0.0f, 76.0f});
  ui.LUP_Panel_LevelText = engine::RefOf(&Label(level, "Level 1", 44.0f, Ink));

  auto& track = Child(content, "SliderTrack");
  // The track runs from -150 to 170. The star added after it is centred at -160 and 54 wide, so it
  // reaches to -133 and covers the first 17 units of the bar.
  Centered(track, {320.0f, 30.0f}, {10.0f, 20.0f});
  Fill(track, Track, 15.0f).RaycastTarget = false;
  ui.LUP_Panel_Slider = engine::RefOf(&BarFill(Child(track, "LUP_Panel_Slider"), RewardGold, 15.0f));
  Icon(content, "SliderStar", "Star", {54.0f, 54.0f}, {-160.0f, 20.0f});

  auto& rewards = Child(content, "LUP_Panel_RewardsText");
  Centered(rewards, {300.0f, 40.0f}, {0.0f, -34.0f});
  Label(rewards, "REWARDS", 30.0f, Brown);
  ui.LUP_Panel_RewardsText = rewards.SelfRef();

  // The lines shown sit centred, whether two or three.
  auto& row = Child(content, "RewardRow");
  Centered(row, {420.0f, 120.0f}, {0.0f, -118.0f});
  // The layout group centres the tiles, so switching the area tile off closes the gap instead of
  // leaving a hole. Two tiles take 2 x 120 + 16 = 256 units and three take 3 x 120 + 2 x 16 = 392,
  // both within the row's 420.
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.Spacing = 16.0f;
  layout.ChildAlignment = engine::LayoutAlignment::MiddleCenter;
  ui.LUP_Panel_Gem = RewardLine(row, "LUP_Panel_Gem", "Gem").SelfRef();
  ui.LUP_Panel_Money = RewardLine(row, "LUP_Panel_Money", "Coin").SelfRef();
  ui.LUP_Panel_Area = RewardLine(row, "LUP_Panel_Area", "Map").SelfRef();

  // Triple rewards for a video: film, then the gems and coins it would pay.
  auto& triple = Child(content, "LUP_Panel_RWBtn");
  Centered(triple, {380.0f, 86.0f}, {0.0f, -230.0f});
  Fill(triple, Green, 43.0f);
  Icon(triple, "Glyph", "Video", {46.0f, 46.0f}, {-146.0f, 0.0f});
  Icon(triple, "GemIcon", "Gem", {36.0f, 36.0f}, {-88.0f, 0.0f});
  auto& gemText = Child(triple, "LUP_Panel_RW_GemText");
  // The pivot is on the left edge, as with the coin text below, so a number starts beside its icon
  // and grows to the right however many digits it has. Here the icon ends at -70 and the text
  // starts at -66.
  Rect(gemText, {0.5f, 0.5f}, {0.0f, 0.5f}, {90.0f, 50.0f}, {-66.0f, 0.0f});
  ui.LUP_Panel_RW_GemText = engine::RefOf(&Label(gemText, "30", 32.0f, White, engine::TextAlign::Left));
  Icon(triple, "CoinIcon", "Coin", {36.0f, 36.0f}, {30.0f, 0.0f});
  auto& moneyText = Child(triple, "LUP_Panel_RW_MoneyText");
  Rect(moneyText, {0.5f, 0.5f}, {0.0f, 0.5f}, {130.0f, 50.0f}, {52.0f, 0.0f});
  ui.LUP_Panel_RW_MoneyText = engine::RefOf(&Label(moneyText, "0", 32.0f, White, engine::TextAlign::Left));
  triple.AddComponent<engine::Button>()
      .onClick
      .Subscribe([&ui] {
        // The manager is looked up at the tap, not at build time, so the panel can be built before
        // it exists; with none, the tap does nothing. The reward is paid from the callback and not
        // from the tap itself. The callback goes through WhileAlive because it runs later than the
        // tap, when ui may be gone.
        if (auto* router = RWManager::Instance(ui.Services()))
          router->ShowRewardedAd(RWManager::Buttons::LevelUpPanel3xRW,
                                 WhileAlive(ui, [](EX_UIManager& paid) { paid.LevelUpPanelRWComplete(); }));
      })
      .Release();
  ui.LUP_Panel_RWBtn = triple.SelfRef();

  auto& decline = Child(content, "LUP_Panel_NoThanksBtn");
  // Below the card, quieter than the offer.
  Centered(decline, {220.0f, 56.0f}, {0.0f, -382.0f});
  CaptionButton(decline, Grey, "NO THANKS", 26.0f, 28.0f)
      .onClick.Subscribe([&ui] { ui.LevelUpPanelNoThanks(); })
      .Release();
  ui.LUP_Panel_NoThanksBtn = decline.SelfRef();

  panel.SetActive(false);
  ui.PlayerLevelUpPanel = panel.SelfRef();
}

// The banner hangs from the top edge, its own top 250 units below it, so it keeps that distance on
// taller screens. Its fill lets touches through to what lies beneath.
void BuildMessageBanner(SceneObject& canvas, EX_UIManager& ui) {
  auto& banner = Child(canvas, "MessageTextPanel");
  Rect(banner, {0.5f, 1.0f}, {0.5f, 1.0f}, {500.0f, 84.0f}, {0.0f, -250.0f});
  auto& content = Child(banner, "Content");
  Stretch(content);
  Fill(content, {0.13f, 0.16f, 0.22f, 0.92f}, 42.0f).RaycastTarget = false;
  auto& text = Child(content, "MessageText");
  Stretch(text);
  ui.MessageText = engine::RefOf(&Label(text, "", 32.0f));
  banner.SetActive(false);
  ui.MessageTextPanel = banner.SelfRef();
}

// The offer text stays empty until it is written through InvestorPopupText. Claim goes to
// RWManager and the corner button to ui, so the claim handler does not hide the pop-up itself.
void BuildInvestorPopup(SceneObject& canvas, EX_UIManager& ui) {
  auto& content = ModalPanel(canvas, "InvestorPopup", {420.0f, 440.0f}, {}, 36.0f);
  SceneObject& popup = *content.Parent();
  popup.SetActive(false);
  CardTitle(content, "AN INVESTOR!", 36.0f, {380.0f, 56.0f}, 26.0f);
  Icon(content, "Icon", "Investor", {120.0f, 120.0f}, {0.0f, 60.0f});
  auto& offer = Child(content, "InvestorPopupText");
  Centered(offer, {380.0f, 60.0f}, {0.0f, -40.0f});
  ui.InvestorPopupText = engine::RefOf(&Label(offer, "", 40.0f, {0.2f, 0.55f, 0.2f, 1.0f}));
  VideoButton(content, {320.0f, 86.0f}, {0.0f, -140.0f}, "CLAIM")
      .onClick
      .Subscribe([&ui] {
        if (auto* router = RWManager::Instance(ui.Services())) router->InvestorRW();
      })
      .Release();
  CornerClose(content).onClick.Subscribe([&ui] { ui.HideInvestorPopup(); }).Release();
  ui.InvestorPopup = popup.SelfRef();
}

void BuildSkipPopup(SceneObject& canvas, EX_UIManager& ui) {
  // The last argument names the content "Frame"; code that finds the skip button by its path
  // depends on that name.
  auto& frame = ModalPanel(canvas, "SkipPopup", {420.0f, 360.0f}, {}, 36.0f, "Frame");
  SceneObject& popup = *frame.Parent();
  popup.SetActive(false);
  auto& title = Child(frame, "SkipPopupText");
  Rect(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {380.0f, 56.0f}, {0.0f, -30.0f});
  ui.SkipPopupText = engine::RefOf(&Label(title, "", 32.0f, Ink));
  auto& icon = Child(frame, "SkipPopupIcon");
  // The icon spans -98 to -2 and the count starts at 6, aligned left, so the two read as one pair
  // with 8 units between them. The icon begins as a plain white disc with no sprite.
  Centered(icon, {96.0f, 96.0f}, {-50.0f, 30.0f});
  ui.SkipPopupIcon = engine::RefOf(&Fill(icon, White, 48.0f));
  ui.SkipPopupIcon->RaycastTarget = false;
  auto& count = Child(frame, "SkipPopupCountText");
  Centered(count, {120.0f, 64.0f}, {66.0f, 30.0f});
  ui.SkipPopupCountText = engine::RefOf(&Label(count, "", 40.0f, Ink, engine::TextAlign::Left));
  VideoButton(frame, {300.0f, 86.0f}, {0.0f, -100.0f}, "SKIP").onClick.Subscribe([&ui] { ui.SkipPopupRW(); }).Release();
  CornerClose(frame).onClick.Subscribe([&ui] { ui.HideSkipPopup(); }).Release();
  ui.SkipPopup = popup.SelfRef();
}

} // namespace

void BuildLevelUpScreens(SceneObject& canvas, EX_UIManager& ui) {
  ui.StarPrefab = &Star();
  BuildMessageBanner(canvas, ui);
  BuildInvestorPopup(canvas, ui);
  BuildSkipPopup(canvas, ui);
  // Last: a level-up shows over a pop-up it interrupts.
  BuildLevelUpPanel(canvas, ui);
}

} // namespace game
