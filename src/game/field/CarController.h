#pragma once
// The harvester: drives by the scene's joystick relative to the field camera while the finger is
// down, cuts the field under its cutter every _cuttingTime seconds of driving, and loads each
// harvested cell's crop into its storage, then into the wagon. One per scene; its bodies (one per
// harvester type, only the one in use shown) are children of its object.
//
// Units: world units and seconds; angles in degrees. A crop unit takes 100 points of partial crop
// and a cut cell gives FarmCollectMultiplier × 0.75 of them.
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Joystick.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class CarCropStorage;
class CarModel;
class GrassCutter;
class WagonController;

class CarController : public engine::Component {
public:
  CarCropStorage* CropStorage = nullptr;
  engine::Ref<engine::Joystick> _joystick;
  engine::Ref<engine::Rigidbody> _rigidbody;
  float CurrentMaxSpeed = 0.0f;
  bool _canMove = false;
  glm::vec3 moveDirection{0.0f};
  glm::vec3 commandDirection{0.0f};
  glm::vec3 deltaPosition{0.0f};
  bool isMovingForward = false;
  float rotateSpeed = 0.0f;
  std::vector<CarModel*> Cars; // indexed like content's harvesters
  int CurrentCarIndex = 0;
  // The cutter assembly; its first child's first child is the reel.
  engine::Ref<engine::SceneObject> CutterPart;
  GrassCutter* Cutter = nullptr;
  float _cuttingTime = 0.05f;
  // The cabin camera rig; its second child turns with the stick.
  engine::Ref<engine::SceneObject> CabineCamera;
  engine::Ref<engine::SceneObject> CabineSteeringWheel;
  engine::Ref<engine::SceneObject> CabineJoystick;
  engine::Ref<engine::ParticleSystem> CabineCutParticle;
  // The wagon's object, with its WagonController and HitchJoint; shown only when one is in use.
  engine::Ref<engine::SceneObject> Wagon;
  engine::Ref<engine::AudioSource> SoundSource;
  float currentCollected = 0.0f; // 0 to below 100

  CarModel* CurrentCar() const { return Cars[static_cast<size_t>(CurrentCarIndex)]; }
  // The wagon's controller while the wagon is shown, else null.
  WagonController* ShownWagon() const;

  // On field entry: the stored harvester and wagon, its speed, cutter and capacity; it can move.
  void SetCar();
  // Storage plus the wagon while shown.
  float GetMaxCapacity() const;
  float GetCurrentCapacity() const;
  // Load over maximum, storage and shown wagon together; 0 with no room at all.
  float GetCapacityPercent() const;
  // (200 × load + currentCollected) / (200 × max) over the same.
  float GetCollectedPercent() const;
  // Once per harvested cell, at the cell's world point.
  void EmitCutParticle(glm::vec3 point);
  void AddCrop();
  // The field is bare: the run ends with the cleared panel.
  void CompleteFarm();
  void ConnectWagon();
  // Halves the storage's and the shown wagon's loads, rounded up, for the deposit-and-continue
  // reward; the heap keeps its height until the next unit lands.
  void HalveLoads();

  // The world heading a stick push (x right, y up, not zero) asks for, relative to the field
  // camera as it stands now.
  glm::vec3 HeadingFor(glm::vec2 stick) const;

  // Measured and commanded speeds (world units a second) and the seconds since the last pass.
  float CurrentVelocity() const { return _currentVelocity; }
  float CurrentSpeed() const { return _currentSpeed; }
  float CuttingTimer() const { return _cuttingTimer; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

private:
  void Movement();
  // Joystick and finger one frame, while the harvester may move.
  void Drive(float dt);
  void Release(float dt);
  void SpinReel();
  void ResetCutterPart();
  void TweenPitch(float pitch, double seconds);
  void PlayEngineSound(float dt);
  // Yaw from +z to the field camera's flattened forward; 0 without a field camera.
  float CameraYaw() const;
  void LoadUnit(float& load, float max, WagonController* wagon);

  glm::vec3 _previousPosition{0.0f};
  float _currentVelocity = 0.0f;
  float _currentSpeed = 0.0f;
  float _cuttingTimer = 0.0f;
  float soundTimer = 0.0f;
  WagonController* _wagon = nullptr;
};

} // namespace game
