/*
 * Keeps the run's wallet and shows its gains. Adding, spending or unlocking edits the record,
 * stores the amounts and then fires ResourceChanged, so listeners run after the store is up to
 * date. The display side has a panel of claimed rewards and icons that fly to the resource panel.
 * Flying icons are pooled and known by index: Fly takes one, timed calls carry it through Launch,
 * Steer, Shrink and Land, and Land gives the index back.
 */
#include "game/economy/ResourceManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/RenderRegistry.h"
#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/core/Farmer.h"
#include "game/core/InputSwitch.h"
#include "game/core/QuestHooks.h"
#include "game/core/Screens.h"
#include "game/core/Seam.h"
#include "game/core/Utilities.h"
#include "game/economy/ResourcePanel.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace game {

// The amounts are read when the wallet wakes, so every other component's Start sees them.
void ResourceManager::Awake() { ReadStored(); }

void ResourceManager::ReadStored() {
  // The first three records are open from the start, so their order matters. The flag is stored
  // before the loop below reads it back.
  for (size_t i = 0; i < Resources.size() && i < 3; ++i) Resources[i]->SetStoredUnlocked(Services(), true);
  for (Resource* r : Resources) {
    r->Unlocked = r->StoredUnlocked(Services());
    r->Count = r->StoredCount(Services());
    r->CollectedInGame = r->StoredCollectedInGame(Services());
  }
}

void ResourceManager::StoreAmounts() {
  // Writes the amounts of all records, not just the changed one. Unlocked is not among them;
  // whoever sets it stores it.
  for (Resource* r : Resources) {
    r->SetStoredCount(Services(), r->Count);
    r->SetStoredCollectedInGame(Services(), r->CollectedInGame);
  }
}

bool ResourceManager::IsFieldCrop(const Resource& resource) const {
  // Compares addresses, so the argument must be the wallet's own record; a copy would not match.
  return std::find(FieldCrops.begin(), FieldCrops.end(), &resource) != FieldCrops.end();
}

Resource* ResourceManager::GetResource(std::string_view id) const {
  for (Resource* r : Resources)
    if (r->ID == id) return r;
  return nullptr;
}

// An unknown id changes no record but still fires ResourceChanged with null, as spending and
// unlocking do, so listeners must accept null.
void ResourceManager::AddResource(std::string_view id, float count, bool isCollectedInGame) {
  Resource* r = GetResource(id);
  if (r) {
    if (!r->Unlocked) {
      r->Unlocked = true;
      r->SetStoredUnlocked(Services(), true);
    }
    // Rounded up before use, so the record and the quests get the same whole number: 2.1 counts as
    // 3.
    count = std::ceil(count);
    bool counts;
    if (!isCollectedInGame) {
      r->Count += count;
      // A field crop counts for quests when harvested, and not again when it reaches the wallet.
      // Harvesting 5 reports 5; adding those 5 to Count later reports nothing. Other resources
      // count on reaching Count.
      counts = !IsFieldCrop(*r);
    } else {
      r->CollectedInGame += count;
      counts = IsFieldCrop(*r);
    }
    if (counts)
      if (auto* quests = Seam<QuestHooks>(Services())) quests->UpdateCollectQuest(r, static_cast<int>(count));
  }
  StoreAmounts();
  ResourceChanged.Invoke(r);
}

void ResourceManager::SpendResource(std::string_view id, float count) {
  Resource* r = GetResource(id);
  // Taken unrounded and without a balance test, so the caller checks first, as IncrementalElement
  // does with CanUpgrade.
  if (r) r->Count -= count;
  StoreAmounts();
  ResourceChanged.Invoke(r);
}

void ResourceManager::UnlockResource(std::string_view id) {
  Resource* r = GetResource(id);
  if (r) {
    r->Unlocked = true;
    r->SetStoredUnlocked(Services(), true);
  }
  StoreAmounts();
  ResourceChanged.Invoke(r);
}

void ResourceManager::ClearCollectedResourcesInGameArea() {
  // Neither this nor ClearCollectedInGame fires ResourceChanged, so listeners hear nothing of the
  // reset.
  for (Resource* r : Resources) r->CollectedInGame = 0.0f;
  StoreAmounts();
}

void ResourceManager::ClearCollectedInGame(Resource& resource) {
  resource.CollectedInGame = 0.0f;
  resource.SetStoredCollectedInGame(Services(), 0.0f);
}

engine::SceneObject* ResourceManager::Canvas() const {
  auto* ui = Seam<Screens>(Services());
  return ui ? ui->ScreenCanvas() : nullptr;
}

float ResourceManager::Random(float from, float to) { return std::uniform_real_distribution<float>(from, to)(_random); }

namespace {
void SetImage(engine::SceneObject* object, const Resource& resource) {
  if (!object) return;
  if (auto* image = object->GetComponent<engine::Image>()) {
    image->Sprite = resource.IconSprite;
    image->color = resource.IconColor;
  }
}
} // namespace

void ResourceManager::ShowClaimedPanel(const std::vector<ResourceClaimed>& claimed) {
  engine::SceneObject* canvas = Canvas();
  if (!ClaimedPanelTemplate || !canvas) return;
  const engine::Services& services = Services();
  // Input goes off only after the early return above, because it is the panel's closing that turns
  // it on again.
  if (auto* events = Seam<InputSwitch>(services)) events->EnableEventSystem(false);

  engine::SceneObject& panel = Object().OwnerScene().Instantiate(*ClaimedPanelTemplate, canvas);
  // Starts flat and unfolds in 0.125 s; closing begins at 1.25 s and takes another 0.125 s, so the
  // panel is gone after 1.375 s of real time.
  panel.LocalScale = {1.0f, 0.0f, 1.0f};
  engine::SceneObject* rows = panel.FindChild("Rows");
  for (const ResourceClaimed& entry : claimed) {
    if (!entry._Resource || !ClaimedRowTemplate || !rows) continue;
    engine::SceneObject& row = Object().OwnerScene().Instantiate(*ClaimedRowTemplate, rows);
    SetImage(row.Child(0), *entry._Resource);
    if (auto* label = row.GetComponentInChildren<engine::Text>()) label->text = "x" + Utilities::ConvertToText(entry._Count, false);
  }

  auto& tweens = services.Tweens();
  tweens.Scale(panel, 1.0f, 0.125).SetEase(engine::Ease::OutBack).SetUpdate(engine::TimeBase::Real);
  // The callbacks hold a Ref and look the panel up again, as it may be destroyed before they run.
  engine::Ref<engine::SceneObject> target = panel.SelfRef();
  tweens.DelayedCall(
      1.25,
      [target, &services] {
        auto* o = target.Get();
        if (!o) return;
        services.Tweens()
            .Scale(*o, glm::vec3(1.0f, 0.0f, 1.0f), 0.125)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(engine::TimeBase::Real)
            .OnComplete([target, &services] {
              if (auto* done = target.Get()) done->OwnerScene().Destroy(*done);
              if (auto* events = Seam<InputSwitch>(services)) events->EnableEventSystem(true);
            });
      },
      engine::TimeBase::Real, panel);
}

void ResourceManager::SpawnResourceUI(const Resource& icon) {
  const float delay = Random(0.25f, 0.5f);
  auto* gm = EX_GameManager::Instance(Services());
  auto* camera = engine::Camera::Main(Services().RenderRegistry());
  // The screen's centre is the fallback when there is no farmer or no main camera.
  glm::vec2 start = Services().Ui().ScreenSize() * 0.5f;
  if (gm && gm->_PlayerController && camera) {
    const glm::vec3 world = gm->_PlayerController->Object().Position() + glm::vec3(0, 1, 0) * Random(1.25f, 1.75f) +
                            glm::vec3(1, 0, 0) * Random(-0.25f, 0.25f);
    start = glm::vec2(camera->WorldToScreenPoint(world));
  }
  Fly(icon, start, delay);
}

void ResourceManager::SpawnResourceUI(const Resource& icon, glm::vec2 screenPosition) {
  const float delay = Random(0.25f, 0.5f);
  // Points of the square outside the unit disc are drawn again; normalising them too would favour
  // the diagonals.
  glm::vec2 direction(Random(-1.0f, 1.0f), Random(-1.0f, 1.0f));
  // A random point of the unit disc, normalised; the zero vector when it is too short.
  while (glm::length(direction) > 1.0f) direction = {Random(-1.0f, 1.0f), Random(-1.0f, 1.0f)};
  // Normalising a zero vector would divide by zero, so a point that close to the centre gives no
  // offset.
  direction = glm::length(direction) <= 0.00001f ? glm::vec2(0.0f) : glm::normalize(direction);
  const int pixels = std::uniform_int_distribution<int>(75, 149)(_random);
  Fly(icon, screenPosition + direction * static_cast<float>(pixels), delay);
}

void ResourceManager::Fly(const Resource& icon, glm::vec2 screenStart, float delay) {
  engine::SceneObject* canvas = Canvas();
  if (!FlyingIconTemplate || !canvas) return;
  const engine::Services& services = Services();
  const uint32_t index = TakeIcon(*canvas);
  engine::SceneObject& flyer = *_icons[index].object.Get();
  SetImage(flyer.Child(0), icon);
  auto* rect = flyer.GetComponent<engine::RectTransform>();
  if (rect) services.Ui().SetScreenPosition(*rect, screenStart);

  auto& tweens = services.Tweens();
  flyer.LocalScale = glm::vec3(0.1f);
  tweens.Scale(flyer, 0.8f, 0.25).SetEase(engine::Ease::OutBack).SetUpdate(engine::TimeBase::Real);
  // The delay is at least 0.25 s, so the icon has finished growing when it launches. The shrink
  // starts 0.5 s into the 0.75 s flight and lasts 0.25 s, so both end together: with a delay of
  // 0.3, launch at 0.3, shrink at 0.8, end at 1.05. The callbacks carry the index, which still
  // names the slot after _icons grows.
  tweens.DelayedCall(delay, [this, index] { Launch(index); }, engine::TimeBase::Real, flyer);
  tweens.DelayedCall(delay + 0.5, [this, index] { Shrink(index); }, engine::TimeBase::Real, flyer);
}

// Returns a slot whose object is alive, active and last under this canvas, which is why Fly uses
// it unchecked. The pool grows only when no slot is idle.
uint32_t ResourceManager::TakeIcon(engine::SceneObject& canvas) {
  uint32_t index;
  if (_idleIcons.empty()) {
    index = static_cast<uint32_t>(_icons.size());
    _icons.emplace_back();
  } else {
    index = _idleIcons.back();
    _idleIcons.pop_back();
  }
  engine::SceneObject* flyer = _icons[index].object.Get();
  // Destroyed by someone else (its canvas gone): a new one takes its place.
  if (!flyer || flyer->Parent() != &canvas) {
    // An icon left under another canvas is destroyed and replaced, while its slot keeps the same
    // index.
    if (flyer) flyer->OwnerScene().Destroy(*flyer);
    flyer = &Object().OwnerScene().Instantiate(*FlyingIconTemplate, &canvas);
    _icons[index].object = flyer->SelfRef();
  }
  // A new icon flies above everything, as an icon made now would.
  const auto& siblings = canvas.Children();
  // The list holds at least the flyer itself, so back() has an element to read.
  if (siblings.back() != flyer) flyer->SetSiblingIndex(siblings.size() - 1);
  flyer->SetActive(true);
  return index;
}

void ResourceManager::Launch(uint32_t index) {
  FlyingIcon& icon = _icons[index];
  auto* o = icon.object.Get();
  auto* r = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  if (!r) return;
  auto& ui = Services().Ui();
  icon.from = r->AnchoredPosition;
  icon.to = icon.from;
  engine::SceneObject* destination = ResourcePanel ? ResourcePanel->Object().Child(0) : nullptr;
  auto* destinationRect = destination ? destination->GetComponent<engine::RectTransform>() : nullptr;
  // Finds the target in the icon's own anchored coordinates by placing it on the destination,
  // reading the position and putting it back, all within this call. Without a destination, to
  // equals from and the icon hops on the spot, then lands as usual.
  if (auto centre = destinationRect ? ui.ScreenCenter(*destinationRect) : std::nullopt) {
    ui.SetScreenPosition(*r, *centre);
    icon.to = r->AnchoredPosition;
    r->AnchoredPosition = icon.from;
  }
  Services()
      .Tweens()
      .Value(0.0f, 1.0f, 0.75, [this, index](float t) { Steer(index, t); }, *o)
      .SetEase(engine::Ease::InOutCubic)
      .SetUpdate(engine::TimeBase::Real)
      .OnComplete([this, index] { Land(index); });
}

// The hop term 4t(1 - t) is 0 at both ends, so the flight starts at from and ends exactly on to;
// it is 0.75 at t = 0.25 and 1 at t = 0.5.
void ResourceManager::Steer(uint32_t index, float t) {
  const FlyingIcon& icon = _icons[index];
  auto* o = icon.object.Get();
  // One jump of height 1 over a straight flight.
  if (auto* r = o ? o->GetComponent<engine::RectTransform>() : nullptr)
    r->AnchoredPosition = glm::mix(icon.from, icon.to, t) + glm::vec2(0.0f, 4.0f * t * (1.0f - t));
}

void ResourceManager::Shrink(uint32_t index) {
  if (auto* o = _icons[index].object.Get()) Services().Tweens().Scale(*o, 0.05f, 0.25).SetUpdate(engine::TimeBase::Real);
}

void ResourceManager::Land(uint32_t index) {
  if (auto* o = _icons[index].object.Get()) {
    // The shrink may still be running; it must not carry into the icon's next flight.
    Services().Tweens().Kill(*o);
    // Hidden, not destroyed, so TakeIcon can show it again.
    o->SetActive(false);
  }
  // The index goes back even if the object is gone; TakeIcon then makes a new one for the slot.
  _idleIcons.push_back(index);
}

void ResourceManager::OnDestroy() {
  // The flights' callbacks hold this wallet: they end with it.
  for (const FlyingIcon& icon : _icons)
    if (auto* o = icon.object.Get()) Services().Tweens().Kill(*o);
  // Cleared only after the tweens are killed, because their callbacks index into this list.
  _icons.clear();
  _idleIcons.clear();
}

} // namespace game
