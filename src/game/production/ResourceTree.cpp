/*
 * Runs a fruit tree from regrowth through harvest and back. Awake loads the timer, Start settles
 * what an earlier run left, and Update either advances the growth display or counts how long the
 * farmer stands still. A full count starts the Harvest coroutine, which drops the fruits, pays for
 * them one at a time and restarts the timer. The collecting flag keeps Update out of the way while
 * that coroutine runs, because the timer is already set by then.
 */
#include "game/production/ResourceTree.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/CoroutineRunner.h"
#include "engine/time/FrameTime.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Farmer.h"
#include "game/core/HapticFeedback.h"
#include "game/core/Screens.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/core/WhileAlive.h"
#include "game/economy/ResourceManager.h"
#include "game/production/ProduceFlight.h"

#include <algorithm>
#include <string>

namespace game {

float ResourceTree::RegrowSeconds() const { return game::RegrowSeconds(Services(), Def.ResetSeconds); }

// Harvest hides a fruit as it drops, so the active ones are those not yet picked; Harvest stores
// this count as the fruits owed.
int ResourceTree::FruitsHanging() const {
  return static_cast<int>(std::count_if(Fruits.begin(), Fruits.end(), [](const engine::Ref<engine::SceneObject>& f) {
    return f.Get() != nullptr && f.Get()->ActiveSelf();
  }));
}

void ResourceTree::SkipRWBtn() {
  // The pop-up answers later, so the callback is tied to this tree's lifetime through WhileAlive.
  if (auto* ui = Seam<Screens>(Services()))
    ui->ShowSkipPopup(Object(), "SKIP GROW TIME", "x" + std::to_string(Def.ResourceCount), TreeResource,
                      WhileAlive(*this, [](ResourceTree& tree) { tree.SkipRWComplete(); }));
}

void ResourceTree::SkipRWComplete() {
  // Cleared before Draw, which asks IsRipe to choose between the ripe and the waiting look.
  _timer.Clear(Services());
  Draw();
  ShowFruits(1.0f);
  if (auto* ui = Seam<Screens>(Services())) ui->HideSkipPopup();
}

// Before any Start, so the unlock pad may set the date from its own.
void ResourceTree::Awake() { _timer.Load(Services(), Def.TreeID, LongestRegrowSeconds(Services(), Def.ResetSeconds)); }

void ResourceTree::Start() {
  const engine::Services& services = Services();
  if (auto* fill = CollectFill.Get()) fill->FillAmount = 0.0f;
  _timer.Settle(services);
  if (_timer.HasCome(services)) _timer.Clear(services);
  // A harvest the game stopped in the middle of: the fruits it had not dropped yet are paid now.
  if (const int owed = FruitsOwed(); owed > 0) {
    if (auto* wallet = ResourceManager::Instance(services))
      wallet->AddResource(Def.Resource, static_cast<float>(owed), false);
    // Zeroed once handled, so the next start does not pay the same fruits again.
    _fruitsOwed.Set(services, Def.TreeID, 0);
  }
  Draw();
  ShowFruits(IsRipe() ? 1.0f : _timer.Progress(services, RegrowSeconds()));
}

void ResourceTree::Update() {
  const engine::Services& services = Services();
  // Harvest stores a new regrowth as it begins, so the tree is not ripe while its fruits still
  // drop. Without the collecting test, this block would shrink the fruits still hanging and bring
  // up the skip button.
  if (!IsRipe() && !collecting) {
    _timer.Settle(services);
    if (auto* text = TimerText.Get()) _timer.DrawCountdown(services, *text);
    const float growth = _timer.Progress(services, RegrowSeconds());
    if (auto* fill = TimerImage.Get()) fill->FillAmount = growth;
    ShowFruits(growth);
    if (_timer.HasCome(services)) {
      _timer.Clear(services);
      Draw();
      ShowFruits(1.0f);
    } else if (auto* skip = SkipButton.Get()) {
      // Draw hides the button, so a waiting tree turns it on again here.
      if (!skip->ActiveSelf()) skip->SetActive(true);
    }
  }
  // Walking under the tree pauses the count but keeps what has built up; leaving the trigger
  // resets it.
  if (_player.Get() == nullptr || !IsRipe() || collecting || PlayerSpeed() > StandingSpeed) return;
  if (fillTimer >= StandSeconds) {
    // Set before the coroutine starts, so the next Update cannot start a second harvest.
    collecting = true;
    fillTimer = 0.0f;
    services.Coroutines().Start(Harvest(), engine::RefOf(this));
  } else {
    fillTimer += static_cast<float>(services.Time().DeltaTime);
  }
  // Harvest starts on the frame after the count reaches StandSeconds, so the ring shows full first
  // and empties as the harvest begins.
  if (auto* fill = CollectFill.Get()) fill->FillAmount = std::min(fillTimer / StandSeconds, 1.0f);
}

void ResourceTree::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  _player = other.Object().SelfRef();
  _playerCollider = engine::RefOf(&other);
}

// A harvest already running goes on, since it holds its own reference to the farmer.
void ResourceTree::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  _player = {};
  _playerCollider = {};
  fillTimer = 0.0f;
  if (auto* fill = CollectFill.Get()) fill->FillAmount = 0.0f;
}

float ResourceTree::PlayerSpeed() const {
  if (const engine::SceneObject* player = _player.Get())
    if (const auto* farmer = player->GetComponent<Farmer>()) return farmer->_currentVelocity;
  const engine::Collider* collider = _playerCollider.Get();
  const engine::Rigidbody* body = collider ? collider->AttachedRigidbody() : nullptr;
  return body ? glm::length(body->Velocity()) : 0.0f;
}

// Sets what changes when the tree turns ripe or starts to wait. For a waiting tree it leaves the
// timer text and fill to Update.
void ResourceTree::Draw() {
  if (auto* text = ResourceText.Get()) text->text = "x" + std::to_string(Def.ResourceCount);
  if (auto* icon = ResourceImage.Get(); icon && TreeResource) {
    icon->Sprite = TreeResource->IconSprite;
    icon->color = TreeResource->IconColor;
  }
  if (auto* skip = SkipButton.Get()) skip->SetActive(false);
  if (!IsRipe()) return;
  if (auto* fill = TimerImage.Get()) fill->FillAmount = 1.0f;
  if (auto* text = TimerText.Get()) text->text = "COLLECT";
}

// Growth 0.5 gives half-size fruits in a colour midway between the two. The colour is set per
// renderer through a property block, leaving the material itself unchanged.
void ResourceTree::ShowFruits(float growth) {
  const glm::vec4 colour = glm::mix(Def.FruitColorFrom, Def.FruitColorTo, std::clamp(growth, 0.0f, 1.0f));
  for (const engine::Ref<engine::SceneObject>& ref : Fruits) {
    engine::SceneObject* fruit = ref.Get();
    if (fruit == nullptr) continue;
    fruit->LocalScale = glm::vec3(std::max(growth, 0.0f));
    if (auto* renderer = fruit->GetComponent<engine::MeshRenderer>()) {
      engine::MaterialPropertyBlock block;
      block.SetColor(engine::MaterialPropertyBlock::ColorId, colour);
      renderer->SetPropertyBlock(block);
    }
  }
}

engine::Task ResourceTree::Harvest() {
  const engine::Services& services = Services();
  if (auto* sound = Seam<SoundPlayer>(services)) sound->PlaySound(SoundEnum::Tree);
  services.Tweens().ShakeRotation(Object(), 1.0, 1.0f, 10, 90.0f, false);
  if (auto* particle = TreeParticle.Get()) particle->Play();
  // Copied now because OnTriggerExit clears _player, and the later drops still need a target.
  const engine::Ref<engine::SceneObject> harvester = _player;
  // Stored as it starts, in one frame: the tree regrows and owes its fruits.
  _timer.SetFromNow(services, RegrowSeconds());
  // Counted before any fruit is hidden, and with no wait between this and the stamp above, so a
  // stop cannot fall between two frames here.
  _fruitsOwed.Set(services, Def.TreeID, FruitsHanging());
  // A task started outside the runner's pass counts its waits from that pass's clock, a frame
  // behind; one step into the pass lines the drops up with the shake.
  co_await engine::NextFrame{};
  co_await engine::Seconds{DropStart};
  for (const engine::Ref<engine::SceneObject>& ref : Fruits) {
    engine::SceneObject* fruit = ref.Get();
    // A missing or hidden fruit was not counted as owed, so it is neither paid nor given an
    // interval.
    if (fruit == nullptr || !fruit->ActiveSelf()) continue;
    fruit->SetActive(false);
    DropFruit(*fruit, harvester);
    co_await engine::Seconds{DropInterval};
  }
  // Five fruits drop at about 1.0 to 1.4 s after the shake; with the last interval and this
  // second, the harvest ends near 2.5 s.
  co_await engine::Seconds{1.0};
  // Starts the wait afresh, so the full regrowth counts from the end of the harvest. The stamp set
  // at the shake covers a stop in between.
  _timer.SetFromNow(services, RegrowSeconds());
  collecting = false;
  Draw();
  fillTimer = 0.0f;
  if (auto* fill = CollectFill.Get()) fill->FillAmount = 0.0f;
  // The fruits come back active and are then scaled to the new growth, close to nothing, from
  // where Update lets them grow.
  for (const engine::Ref<engine::SceneObject>& ref : Fruits)
    if (engine::SceneObject* fruit = ref.Get()) fruit->SetActive(true);
  ShowFruits(_timer.Progress(services, RegrowSeconds()));
}

// The hanging fruit is only hidden for reuse; a separate object takes its place and flies to the
// farmer.
void ResourceTree::DropFruit(engine::SceneObject& fruit, engine::Ref<engine::SceneObject> harvester) {
  const engine::Services& services = Services();
  // Paid as it leaves the tree, in the frame that lowers what the tree owes.
  _fruitsOwed.Set(services, Def.TreeID, std::max(FruitsOwed() - 1, 0));
  if (auto* wallet = ResourceManager::Instance(services)) wallet->AddResource(Def.Resource, 1.0f, false);
  // Beside the tree, not under it, so the shake does not carry it.
  engine::SceneObject& dropped = Object().OwnerScene().CreateObject("DroppedFruit", Object().Parent());
  dropped.SetPosition(fruit.Position());
  auto& renderer = dropped.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(FruitModel);
  engine::MaterialPropertyBlock block;
  block.SetColor(engine::MaterialPropertyBlock::ColorId, Def.FruitColorTo);
  renderer.SetPropertyBlock(block);
  // The flight may outlast the tree, so the callback holds a reference and checks it before
  // landing.
  FlyProduceToPlayer(dropped, std::move(harvester), [tree = engine::RefOf(this)] {
    if (ResourceTree* t = tree.Get()) t->LandFruit();
  });
}

// Feedback only: the unit was paid in DropFruit, so a flight that never lands costs the player
// nothing.
void ResourceTree::LandFruit() {
  const engine::Services& services = Services();
  HapticFeedback::RigidImpact(services.Haptics());
  if (auto* sound = Seam<SoundPlayer>(services)) sound->PlaySound(SoundEnum::Collect);
  if (auto* wallet = ResourceManager::Instance(services))
    if (TreeResource) wallet->SpawnResourceUI(*TreeResource);
}

} // namespace game
