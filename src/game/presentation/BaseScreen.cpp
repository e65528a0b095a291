/*
 * Builds the game scene's canvas in code and hands its parts to the objects that drive them.
 * BuildBaseScreen makes the canvas, adds the children from back to front, and stores references to
 * them in the UI manager, the menu and the wallet, all three of which must exist before the call.
 * The functions ahead of it each build one piece. Widgets that come and go during play are
 * described by templates held in function statics, so the plain pointers given to the panel and
 * the wallet stay valid after a scene is gone.
 */
#include "game/presentation/BaseScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePanel.h"
#include "game/economy/ResourceText.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/InWorldTapRelay.h"
#include "game/presentation/LevelBar.h"
#include "game/presentation/LoadingScreen.h"
#include "game/presentation/MenuManager.h"
#include "game/presentation/MenuScreens.h"
#include "game/presentation/PanelKit.h"

namespace game {

namespace {

using engine::SceneObject;
using widgets::Child;
using widgets::Fill;
using widgets::Gold;
using widgets::Label;
using widgets::PanelColor;
using widgets::Rect;
using widgets::Stretch;
using widgets::White;

// The templates of widgets made at run time; they live as long as the program.
const engine::Template& ResourceRow() {
  // Constructed on the first call; later calls return the same object, which lets the panel keep
  // its address.
  static const engine::Template row{"ResourceRow", [](SceneObject& root) {
                                      Rect(root, {0.5f, 1.0f}, {0.5f, 1.0f}, {85.0f, 30.0f}, {0.0f, 0.0f});
                                      Fill(root, PanelColor, 15.0f);
                                      // The icon is the first child: the panel sets its image.
                                      auto& icon = Child(root, "Icon");
                                      // Across the row's 85 units the icon takes 4 to 28 and the
                                      // amount 29 to 81 (85 - 4 - 52 = 29). One unit is left
                                      // between them, so widening either means widening the row,
                                      // the rows' parent and the panel too.
                                      Rect(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {24.0f, 24.0f}, {4.0f, 0.0f});
                                      Fill(icon, White, 12.0f);
                                      auto& amount = Child(root, "Amount");
                                      Rect(amount, {1.0f, 0.5f}, {1.0f, 0.5f}, {52.0f, 26.0f}, {-4.0f, 0.0f});
                                      Label(amount, "0", 18.0f, White, engine::TextAlign::Right);
                                      amount.AddComponent<ResourceText>();
                                    }};
  return row;
}

// The title hangs 10 below the top edge and ends 50 below it; the row area starts at 65 (110 -
// 45), so the two do not overlap.
const engine::Template& ClaimedPanel() {
  static const engine::Template panel{"ClaimedPanel", [](SceneObject& root) {
                                        Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 220.0f}, {0.0f, 60.0f});
                                        Fill(root, PanelColor, 18.0f);
                                        auto& title = Child(root, "Title");
                                        Rect(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {280.0f, 40.0f}, {0.0f, -10.0f});
                                        Label(title, "CLAIMED!", 28.0f).color = Gold;
                                        auto& rows = Child(root, "Rows");
                                        // Claimed rows are 70 wide and spaced by 10: three need
                                        // 230 of these 260 units, while four would need 310.
                                        Rect(rows, {0.5f, 0.5f}, {0.5f, 0.5f}, {260.0f, 130.0f}, {0.0f, -20.0f});
                                        auto& layout = rows.AddComponent<engine::HorizontalLayoutGroup>();
                                        layout.Spacing = 10.0f;
                                        layout.ChildAlignment = engine::LayoutAlignment::MiddleCenter;
                                      }};
  return panel;
}

// Icon and amount are pinned to opposite ends of the row's height of 100: 56 at the top and 30 at
// the bottom leave 14 free between them.
const engine::Template& ClaimedRow() {
  static const engine::Template row{"ClaimedRow", [](SceneObject& root) {
                                      Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {70.0f, 100.0f}, {0.0f, 0.0f});
                                      auto& icon = Child(root, "Icon");
                                      Rect(icon, {0.5f, 1.0f}, {0.5f, 1.0f}, {56.0f, 56.0f}, {0.0f, 0.0f});
                                      Fill(icon, White, 28.0f);
                                      auto& amount = Child(root, "Amount");
                                      Rect(amount, {0.5f, 0.0f}, {0.5f, 0.0f}, {70.0f, 30.0f}, {0.0f, 0.0f});
                                      Label(amount, "x0", 22.0f);
                                    }};
  return row;
}

// The picture is a child stretched over the root, so it follows the root's size; the rounding of
// 24 is half of 48 and has to be changed by hand with it.
const engine::Template& FlyingIcon() {
  static const engine::Template icon{"FlyingIcon", [](SceneObject& root) {
                                       Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {48.0f, 48.0f}, {0.0f, 0.0f});
                                       auto& image = Child(root, "Image");
                                       image.AddComponent<engine::RectTransform>().Stretch();
                                       // An icon in flight crosses other widgets and must not
                                       // catch the touches meant for them.
                                       Fill(image, White, 24.0f).RaycastTarget = false;
                                     }};
  return icon;
}

// Links panel and wallet both ways: the panel receives its row template, its row parent and the
// wallet's resources, and the wallet receives a plain pointer to the panel, which is valid only
// while the panel exists.
void BuildResourcePanel(SceneObject& canvas, ResourceManager& wallet) {
  auto& panelObject = Child(canvas, "ResourcePanel");
  // Pinned to the canvas's top right corner, 14 units in from both edges, and built at its closed
  // height.
  Rect(panelObject, {1.0f, 1.0f}, {1.0f, 1.0f}, {ResourcePanel::Width, ResourcePanel::ClosedHeight}, {-14.0f, -14.0f});
  auto& panel = panelObject.AddComponent<ResourcePanel>();

  // The first child: where flying icons land.
  auto& toggle = Child(panelObject, "OpenButton");
  Rect(toggle, {0.5f, 1.0f}, {0.5f, 1.0f}, {85.0f, 20.0f}, {0.0f, 0.0f});
  Fill(toggle, PanelColor, 10.0f);
  // The lambda holds the panel by reference. The button sits under the panel's own object, so the
  // two belong to the same branch of the scene.
  toggle.AddComponent<engine::Button>().onClick.Subscribe([&panel] { panel.PanelBtn(); }).Release();
  auto& openIcon = Child(toggle, "OpenIcon");
  Rect(openIcon, {0.5f, 0.5f}, {0.5f, 0.5f}, {40.0f, 16.0f}, {0.0f, 0.0f});
  Label(openIcon, "^", 16.0f);
  auto& closedIcon = Child(toggle, "ClosedIcon");
  Rect(closedIcon, {0.5f, 0.5f}, {0.5f, 0.5f}, {40.0f, 16.0f}, {0.0f, 0.0f});
  Label(closedIcon, "v", 16.0f);

  auto& rows = Child(panelObject, "Rows");
  // Starts 22 below the panel's top: the button's 20 and a gap of 2. With rows 30 high and 2
  // apart, ten rows take 10 × 30 + 9 × 2 = 318 of the 320.
  Rect(rows, {0.5f, 1.0f}, {0.5f, 1.0f}, {85.0f, 320.0f}, {0.0f, -22.0f});
  auto& layout = rows.AddComponent<engine::VerticalLayoutGroup>();
  layout.Spacing = 2.0f;
  layout.ChildAlignment = engine::LayoutAlignment::UpperCenter;

  panel.rowTemplate = &ResourceRow();
  panel.resourceTextParent = rows.SelfRef();
  panel.OpenButton = toggle.SelfRef();
  // Taken as the wallet has them at this call, so the wallet's resources must be set up before the
  // screen is built.
  panel.StartResources = wallet.Resources;
  wallet.ResourcePanel = &panel;
}

// Returns the stretched area that holds both circles, so hiding that one object hides the whole
// joystick.
SceneObject& BuildJoystick(SceneObject& parent) {
  auto& area = Child(parent, "Joystick");
  Stretch(area);
  auto& joystick = area.AddComponent<engine::Joystick>();
  // Half of the background's 180, so the radius matches the drawn circle; change the two together.
  joystick.Radius = 90.0f;
  // The farmer keeps its own dead zone (PlayerController::DeadZone); the widget adds none.
  joystick.DeadZone = 0.0f;
  auto& background = Child(area, "Background");
  Rect(background, {0.0f, 0.0f}, {0.5f, 0.5f}, {180.0f, 180.0f}, {0.0f, 0.0f});
  joystick.Background = engine::RefOf(&Fill(background, {1.0f, 1.0f, 1.0f, 0.25f}, 90.0f, "circle"));
  auto& handle = Child(area, "Handle");
  Rect(handle, {0.0f, 0.0f}, {0.5f, 0.5f}, {80.0f, 80.0f}, {0.0f, 0.0f});
  joystick.Handle = engine::RefOf(&Fill(handle, {1.0f, 1.0f, 1.0f, 0.7f}, 40.0f, "circle"));
  return area;
}

} // namespace

// The returned pointers are plain ones to objects of the scene and last no longer than they do.
// The order of the calls below is the drawing order.
BaseScreen BuildBaseScreen(engine::Scene& scene, EX_UIManager& ui, MenuManager& menu, ResourceManager& wallet) {
  BaseScreen screen;
  auto& canvas = scene.CreateObject("Canvas");
  // The in-world tap relay never clicks what stands under the screen's canvas.
  canvas.Tag = InWorldTapRelay::MainCanvasTag;
  canvas.AddComponent<engine::Canvas>();
  Stretch(canvas);
  screen.Canvas = &canvas;

  // The joystick and the pages first: later siblings draw on top, and the joystick takes only
  // touches that miss widgets. It serves the base and a field alike; the menu hides it behind
  // its other pages.
  SceneObject& joystick = BuildJoystick(canvas);
  screen.Joystick = &joystick;
  auto& basePage = Child(canvas, "BasePage");
  Stretch(basePage);
  screen.BasePage = &basePage;
  auto& fieldPage = Child(canvas, "FieldPage");
  Stretch(fieldPage);
  // The base page is left active and the field page hidden, so the screen opens on the base.
  fieldPage.SetActive(false);
  screen.FieldPage = &fieldPage;

  // The pages are made here, beneath the level bar and the resource panel, but handed over only
  // when the menu's panels are built above those. The list is moved there and must not be used
  // afterwards.
  std::vector<Page> pages = BuildMenuPages(canvas, basePage, joystick, menu);

  ui.Bar = engine::RefOf(&BuildLevelBar(canvas));
  BuildResourcePanel(canvas, wallet);
  BuildMenuPanels(canvas, ui, menu, std::move(pages));
  // Built last so that it covers everything else on the canvas. EX_UIManager::Awake reads this
  // reference once, so it has to be set before that runs.
  ui.Loading = engine::RefOf(&BuildLoadingScreen(canvas));

  ui.CanvasT = canvas.SelfRef();
  menu.BasePage = basePage.SelfRef();
  menu.FieldPage = fieldPage.SelfRef();
  wallet.ClaimedPanelTemplate = &ClaimedPanel();
  wallet.ClaimedRowTemplate = &ClaimedRow();
  wallet.FlyingIconTemplate = &FlyingIcon();
  return screen;
}

} // namespace game
