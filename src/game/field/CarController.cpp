/*
 * Drives the harvester through a run on the field. SetCar prepares it: the chosen car, its speed,
 * cutter and capacity, the start position and the wagon. Update then reads the pointer and hands
 * over to Drive or Release, which set the velocity and move the cab's parts, while FixedUpdate
 * turns the body using the moveDirection and rotateSpeed that Drive left behind. Cut crops enter
 * through EmitCutParticle and fill the storage, then the wagon. A full load or CompleteFarm clears
 * _canMove, which stops the driving.
 */
#include "game/field/CarController.h"

#include "engine/input/Input.h"
#include "engine/physics/HitchJoint.h"
#include "engine/render/Camera.h"
#include "engine/scene/Services.h"
#include "engine/terrain/Terrain.h"
#include "engine/time/FrameTime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CameraManager.h"
#include "game/core/EX_GameManager.h"
#include "game/core/GameManagerBase.h"
#include "game/core/Screens.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/StatManager.h"
#include "game/field/CarCropStorage.h"
#include "game/field/CarModel.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"
#include "game/field/GrassCutter.h"
#include "game/field/HarvesterMath.h"
#include "game/field/VehicleChoice.h"
#include "game/field/WagonController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace hm = harvester_math;

namespace {

constexpr const char* PitchTween = "FieldSoundPitch";
constexpr const char* CutPartTween = "CarCutPartRotator";
constexpr float DeadZone = 0.025f;
constexpr float ReverseBelow = -0.7f;
constexpr float PointsPerUnit = 100.0f;
constexpr float PointsPerCell = 0.75f;

// A camera-relative direction (x to the camera's right, z along its flattened forward) in the
// world. The world is right-handed, so seen along a camera turned by yaw from +z its right is
// -x turned by the same yaw.
glm::vec3 TurnByYaw(glm::vec3 d, float yawDegrees) {
  // At yaw 0, stick right (1, 0, 0) becomes (-1, 0, 0) and stick up (0, 0, 1) stays as it is; at
  // yaw 90, stick up becomes (1, 0, 0).
  const float yaw = glm::radians(yawDegrees);
  const float x = -d.x;
  return {x * std::cos(yaw) + d.z * std::sin(yaw), d.y, -x * std::sin(yaw) + d.z * std::cos(yaw)};
}

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

} // namespace

void CarController::Awake() {
  // A timer of exactly 0 is what PlayEngineSound takes as leave to start the clip, so a sound
  // stopped elsewhere can start again.
  if (auto* sound = Seam<SoundPlayer>(Services())) Listen(sound->HarvesterSoundStopped, [this] { soundTimer = 0.0f; });
}

// A hidden wagon counts as none, which keeps its load and capacity out of the totals and out of
// AddCrop and HalveLoads.
WagonController* CarController::ShownWagon() const {
  const engine::SceneObject* wagon = Wagon.Get();
  return wagon && wagon->ActiveSelf() ? _wagon : nullptr;
}

void CarController::SetCar() {
  const engine::Services& services = Services();
  _wagon = Wagon ? Wagon->GetComponent<WagonController>() : nullptr;
  CurrentCarIndex = CurrentCarIndexState.GetWithin(services, {.Max = static_cast<int32_t>(Cars.size()) - 1});
  const CarDef& car = *CurrentCar()->carSO;
  auto* stats = StatManager::Instance(services);
  const Stat* speed = stats ? stats->GetStat(StatEnum::Skin_Speed) : nullptr;
  CurrentMaxSpeed = car.Speed * (speed ? speed->MultiplierValue(services) : 1.0f);
  // CutterSize counts from 1 and the levels from 0: size 3 picks index 2, and a size past the end
  // picks the last level.
  if (Cutter) Cutter->SetCutter(std::clamp(car.CutterSize - 1, 0, static_cast<int>(Cutter->cutterLevels.size()) - 1));
  for (CarModel* model : Cars) model->Object().SetActive(false);
  CurrentCar()->Object().SetActive(true);
  CropStorage->SetCapacity(car);

  // The run starts just before the near edge of the field, heading across it.
  auto* gm = EX_GameManager::Instance(services);
  if (FarmController* field = gm && gm->CurrentFarm ? gm->CurrentFarm->CurrentFarmController() : nullptr)
    if (const engine::Terrain* terrain = field->FieldTerrain()) {
      const glm::vec2 corner = terrain->WorldPosition();
      // Centred on the field's width and one unit before its edge: a terrain at (100, 200) with a
      // width of 60 gives x 130 and z 199. The identity rotation set next faces +z, into the
      // field.
      Object().SetPosition({corner.x + terrain->Size.x * 0.5f, Object().Position().y, corner.y - 1.0f});
      Object().LocalRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
  // Taken after the move, so the first FixedUpdate does not measure the jump to the start as
  // speed.
  _previousPosition = Object().Position();
  Object().SetActive(true);
  _canMove = true;

  // A stored index of -1 means that no wagon is chosen.
  if (CurrentWagonIndexState.Get(services) == -1 || !Wagon) {
    if (engine::SceneObject* wagon = Wagon.Get()) wagon->SetActive(false);
  } else {
    ConnectWagon();
  }
}

void CarController::ConnectWagon() {
  engine::SceneObject* wagon = Wagon.Get();
  engine::SceneObject* hitch = CurrentCar()->WagonConnectPos.Get();
  if (!wagon || !hitch || !_wagon) return;
  const glm::vec3 p = hitch->Position();
  // Only x and z come from the hitch; the wagon keeps its own height.
  wagon->SetPosition({p.x, wagon->Position().y, p.z});
  wagon->LocalRotation = Object().Rotation();
  // The hitch in the harvester's own frame, where the joint reads it.
  const float hitchZ = hitch->LocalPosition.z;
  if (auto* joint = wagon->GetComponent<engine::HitchJoint>()) joint->SetConnectedAnchor(glm::vec3(0.0f, 0.0f, hitchZ));
  // The body's drawbar goes with the wagon, moved back by twice the hitch's distance.
  if (engine::SceneObject* drawbar = CurrentCar()->Object().Child(2)) {
    // The shift runs along world z, which is the harvester's own axis once SetCar has squared it
    // to the field. A hitch at z -1.5 moves the drawbar back by 3.
    drawbar->SetPosition(drawbar->Position() - glm::vec3(0.0f, 0.0f, std::abs(2.0f * hitchZ)));
    drawbar->SetParent(wagon, true);
  }
  _wagon->SetWagon();
  wagon->SetActive(true);
}

float CarController::GetMaxCapacity() const {
  const WagonController* wagon = ShownWagon();
  return CropStorage->CurrentMaxCapacity + (wagon ? wagon->CurrentMaxCapacity : 0.0f);
}

float CarController::GetCurrentCapacity() const {
  const WagonController* wagon = ShownWagon();
  return CropStorage->CurrentCapacity + (wagon ? wagon->CurrentCapacity : 0.0f);
}

float CarController::GetCapacityPercent() const {
  const float max = GetMaxCapacity();
  return max > 0.0f ? GetCurrentCapacity() / max : 0.0f;
}

float CarController::GetCollectedPercent() const {
  const float max = GetMaxCapacity();
  return max > 0.0f ? (200.0f * GetCurrentCapacity() + currentCollected) / (200.0f * max) : 0.0f;
}

// Each call counts as one cut cell: the crop is added even when there is no particle system to
// play.
void CarController::EmitCutParticle(glm::vec3 point) {
  if (engine::ParticleSystem* particle = CabineCutParticle.Get()) {
    engine::SceneObject& o = particle->Object();
    o.SetPosition({point.x, o.Position().y, point.z});
    particle->Count = 10;
    particle->Play();
  }
  AddCrop();
}

// Adds one cell's points to a counter shared by storage and wagon, and turns a full counter into
// one unit in the given load and in the wallet. With a multiplier of 1, a unit takes 134 cells, as
// 133 × 0.75 is 99.75 and 134 × 0.75 is 100.5. The bar is refreshed for every cell, not just for
// whole units.
void CarController::LoadUnit(float& load, float max, WagonController* wagon) {
  auto* gm = EX_GameManager::Instance(Services());
  currentCollected += (gm ? gm->FarmCollectMultiplier : 1.0f) * PointsPerCell;
  if (currentCollected >= PointsPerUnit) {
    // The points past a whole unit are dropped.
    currentCollected = 0.0f;
    load = std::clamp(load + 1.0f, 0.0f, max);
    if (wagon) wagon->UpdateCropMesh();
    auto* wallet = ResourceManager::Instance(Services());
    if (wallet && gm && gm->CurrentFarm && gm->CurrentFarm->CropResource)
      wallet->AddResource(gm->CurrentFarm->CropResource->ID, 1.0f, true);
  }
  if (auto* ui = Seam<Screens>(Services())) ui->UpdateCapacityBar(GetCapacityPercent(), GetCollectedPercent());
}

void CarController::AddCrop() {
  auto* ui = Seam<Screens>(Services());
  // The storage fills first and the wagon takes over only when it is full.
  if (CropStorage->IsFull()) {
    WagonController* wagon = ShownWagon();
    if (!wagon || wagon->IsFull()) {
      // Cells reported after the run has ended stop here, so the end panel is not opened again.
      if (!_canMove) return;
      _canMove = false;
      if (ui) ui->ShowLevelEndPanel(1);
    } else {
      LoadUnit(wagon->CurrentCapacity, wagon->CurrentMaxCapacity, wagon);
    }
  } else {
    LoadUnit(CropStorage->CurrentCapacity, CropStorage->CurrentMaxCapacity, nullptr);
  }
  if (ui) ui->SetCropCount(static_cast<int>(GetCurrentCapacity()), static_cast<int>(GetMaxCapacity()));
}

void CarController::HalveLoads() {
  // Rounding up keeps loads whole and never empties one that held something: 7 becomes 4 and 1
  // stays 1.
  CropStorage->CurrentCapacity = std::ceil(CropStorage->CurrentCapacity / 2.0f);
  if (WagonController* wagon = ShownWagon()) wagon->CurrentCapacity = std::ceil(wagon->CurrentCapacity / 2.0f);
}

void CarController::CompleteFarm() {
  // Shares its guard with the full-load case in AddCrop, so whichever comes first decides which
  // end panel is shown.
  if (!_canMove) return;
  _canMove = false;
  if (auto* ui = Seam<Screens>(Services())) ui->ShowLevelEndPanel(0);
}

void CarController::Update() { Movement(); }

void CarController::Movement() {
  const engine::Services& services = Services();
  engine::Rigidbody* body = _rigidbody.Get();
  if (!_canMove || !services.Ui().IsEnabled()) {
    // Without this the body would keep the velocity from the last driven frame.
    if (body) body->SetVelocity(glm::vec3(0.0f));
    return;
  }
  const engine::Input& input = services.Input();
  const float dt = static_cast<float>(services.Time().DeltaTime);
  if (input.GetPointerDown()) TweenPitch(1.0f, 0.8);
  if (input.GetPointer()) {
    const glm::vec2 stick = _joystick ? _joystick->Direction() : glm::vec2(0.0f);
    deltaPosition = {stick.x, stick.y, 0.0f};
    // Inside the dead zone nothing changes: the body coasts and the cutting timer stands.
    if (glm::length(deltaPosition) < DeadZone) return;
    Drive(dt);
  } else {
    Release(dt);
  }
  if (input.GetPointerUp()) {
    TweenPitch(0.7f, 0.5);
    ResetCutterPart();
    CurrentCar()->ResetWheelsRotation();
  }
}

float CarController::CameraYaw() const {
  auto* cameras = CameraManager::Instance(Services());
  const engine::Camera* lens = cameras ? cameras->FarmCamera.Get() : nullptr;
  // With no camera the stick is read as if the view looked along +z.
  if (!lens) return 0.0f;
  return hm::YawOf(Flat(lens->Forward()));
}

glm::vec3 CarController::HeadingFor(glm::vec2 stick) const {
  // The stick must not be zero, since normalizing divides by its length.
  const glm::vec2 n = glm::normalize(stick);
  return TurnByYaw({n.x, 0.0f, n.y}, CameraYaw());
}

void CarController::Drive(float dt) {
  engine::Rigidbody* body = _rigidbody.Get();
  const float yaw = CameraYaw();
  const glm::vec2 n = glm::length(glm::vec2(deltaPosition)) > 1e-5f ? glm::normalize(glm::vec2(deltaPosition)) : glm::vec2(0.0f);
  commandDirection = {n.x, 0.0f, n.y};
  // Closes a share of the gap to top speed each frame: from 0 towards 10 with dt 0.02, the speed
  // goes to 0.4 and then 0.784. The clamp keeps a long frame from overshooting.
  _currentSpeed += (CurrentMaxSpeed - _currentSpeed) * std::clamp(2.0f * dt, 0.0f, 1.0f);
  rotateSpeed = std::abs(deltaPosition.x);

  if (auto* gm = EX_GameManager::Instance(Services()))
    if (engine::SceneObject* hint = gm->FieldTutorialMove.Get(); hint && hint->ActiveSelf()) hint->SetActive(false);

  const glm::vec3 forward = Flat(Object().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
  float leverFactor = 25.0f;
  if (deltaPosition.y < ReverseBelow) {
    // Changing direction restarts the speed from 0 once, so the harvester eases into reverse
    // instead of carrying its forward speed over.
    if (isMovingForward) {
      isMovingForward = false;
      _currentSpeed = 0.0f;
      ResetCutterPart();
    }
    // Reverse mirrors the sideways part and fixes the other at -1, so a stick of (0.5, -0.8) gives
    // (-0.5, 0, -1) before the camera's turn.
    moveDirection = TurnByYaw({-deltaPosition.x, 0.0f, -1.0f}, yaw);
    SpinReel();
    CurrentCar()->RotateWheels(-moveDirection, rotateSpeed, false, _currentVelocity);
    // Backing up runs at three quarters of the current speed: 8 becomes 6.
    if (body) body->SetVelocity(-forward * _currentSpeed * 0.75f);
    leverFactor = -15.0f;
  } else {
    if (!isMovingForward) {
      isMovingForward = true;
      _currentSpeed = 0.0f;
    }
    moveDirection = TurnByYaw(commandDirection, yaw);
    SpinReel();
    CurrentCar()->RotateWheels(moveDirection, rotateSpeed, true, _currentVelocity);
    if (body) body->SetVelocity(forward * _currentSpeed);
  }

  // The lever leans with the share of top speed reached: at half speed its angle is 12.5 forward
  // or -7.5 in reverse.
  const float ratio = CurrentMaxSpeed > 0.0f ? _currentSpeed / CurrentMaxSpeed : 0.0f;
  if (engine::SceneObject* lever = CabineJoystick.Get()) lever->LocalRotation = hm::AboutX(ratio * leverFactor);
  if (engine::SceneObject* wheel = CabineSteeringWheel.Get()) {
    const glm::vec3 steer = moveDirection * rotateSpeed;
    // A stick with no sideways part gives a zero vector, which has no direction to look along, so
    // the wheel is not turned then.
    if (steer != glm::vec3(0.0f)) hm::TurnToward(*wheel, hm::LookAlong(steer), _currentSpeed * 0.1f);
    // Clamped after the turn, so the wheel stays within 75 degrees either side however long the
    // stick is held.
    wheel->LocalRotation = hm::Yaw(GameManagerBase::ClampAngle(hm::LocalYaw(*wheel), -75.0f, 75.0f));
  }
  if (engine::SceneObject* rig = CabineCamera.Get())
    if (engine::SceneObject* head = rig->Child(1))
      head->LocalRotation = hm::Yaw(GameManagerBase::ClampAngle(deltaPosition.x * 3.0f, -3.0f, 3.0f));

  // The frame that cuts does not add its time.
  if (_cuttingTimer >= _cuttingTime) {
    if (Cutter) Cutter->Cut();
    _cuttingTimer = 0.0f;
  } else {
    _cuttingTimer += dt;
  }
  PlayEngineSound(dt);
}

void CarController::Release(float dt) {
  soundTimer = 0.0f;
  if (engine::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(glm::vec3(0.0f));
  // The body stops at once, but the remembered speed fades over several frames, so a quick new
  // press picks up from what remains.
  _currentSpeed += (0.0f - _currentSpeed) * std::clamp(5.0f * dt, 0.0f, 1.0f);
  const glm::quat rest(1.0f, 0.0f, 0.0f, 0.0f);
  engine::SceneObject* rig = CabineCamera.Get();
  for (engine::SceneObject* node : {CabineSteeringWheel.Get(), CabineJoystick.Get(), rig ? rig->Child(1) : nullptr})
    if (node && node->LocalRotation != rest) hm::TurnToRest(*node, 0.18f);
}

void CarController::PlayEngineSound(float dt) {
  auto* sound = Seam<SoundPlayer>(Services());
  engine::AudioSource* source = SoundSource.Get();
  if (!sound || !source) return;
  const auto& clip = sound->GetAudioClip(SoundEnum::Harvester);
  const Screens* ui = Seam<Screens>(Services());
  // A timer of 0 starts the clip; after that it only counts, and wraps to 0 at the clip's length
  // so the next frame starts it again. It also counts while the volume or the end panel blocks the
  // sound, so once that clears, the clip waits for the next wrap.
  if (soundTimer == 0.0f && sound->EffectsVolume() == 1.0f && !(ui && ui->IsLevelEndShown())) {
    if (clip) source->PlayOneShot(clip, sound->GetAudioVolume(SoundEnum::Harvester));
    soundTimer += dt;
  } else {
    soundTimer += dt;
    if (clip && soundTimer >= static_cast<float>(clip->Length())) soundTimer = 0.0f;
  }
}

void CarController::SpinReel() {
  // A return to rest begun by ResetCutterPart would otherwise go on turning the cutter while the
  // reel spins.
  Services().Tweens().Kill(engine::TweenKey(CutPartTween));
  engine::SceneObject* part = CutterPart.Get();
  engine::SceneObject* holder = part ? part->Child(0) : nullptr;
  if (engine::SceneObject* reel = holder ? holder->Child(0) : nullptr) reel->LocalRotation = reel->LocalRotation * hm::AboutX(5.0f);
}

void CarController::ResetCutterPart() {
  if (engine::SceneObject* part = CutterPart.Get())
    Services().Tweens().LocalRotate(*part, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.5).SetTag(CutPartTween);
}

void CarController::TweenPitch(float pitch, double seconds) {
  engine::AudioSource* source = SoundSource.Get();
  if (!source) return;
  auto& tweens = Services().Tweens();
  // The old tween goes first, or a quick press and release would leave two tweens writing the same
  // pitch.
  tweens.Kill(engine::TweenKey(PitchTween));
  tweens.To<float>([source] { return source->Pitch(); }, [source](float p) { source->SetPitch(p); }, pitch, seconds, *source)
      .SetTag(PitchTween);
}

void CarController::FixedUpdate() {
  const glm::vec3 position = Object().Position();
  const auto step = static_cast<float>(Services().Time().FixedDeltaTime);
  // Measured from the ground actually covered, not the speed asked for: 0.1 units in a 0.02 second
  // step is 5. Drive passes it on to the wheels.
  _currentVelocity = step > 0.0f ? glm::length(Flat(position - _previousPosition)) / step : 0.0f;
  _previousPosition = position;
  if (!_canMove || moveDirection == glm::vec3(0.0f)) return;
  // Only a sideways stick turns the body; straight up or down drives along the heading.
  const float ratio = CurrentMaxSpeed > 0.0f ? _currentSpeed / CurrentMaxSpeed : 0.0f;
  // The turn grows with both sideways stick and speed: a stick x of 0.5 at half speed gives 0.5 ×
  // 0.5 × 0.01 = 0.0025. After a release the direction stays set, and the turn fades with the
  // speed.
  hm::TurnToward(Object(), hm::LookAlong(moveDirection), rotateSpeed * (ratio * 0.01f));
}

} // namespace game
