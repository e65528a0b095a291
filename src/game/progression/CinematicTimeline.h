#pragma once
// The intro's timeline player, the animator of the intro's scene: on the "Start" trigger of the
// animator on its object it plays its CinematicDef from the beginning, in game time. The camera
// glides along a smooth curve through its keys, looking at the keys' points; the farmer figure
// walks straight from key to key and turns to each key's facing, its walking speed handed to its
// model's animator as "Velocity"; each event's action goes to OnAction at its moment, in order.
// Past the end everything holds its last key.
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/content/CinematicDef.h"

#include <cstddef>
#include <utility>

namespace game {

class CinematicTimeline : public engine::Component {
public:
  explicit CinematicTimeline(CinematicDef def) : Def(std::move(def)) {}

  CinematicDef Def;
  engine::Ref<engine::SceneObject> Camera;
  engine::Ref<engine::SceneObject> Farmer;
  engine::Event<CinematicAction> OnAction;

  bool IsPlaying() const { return _playing; }
  // Seconds into the timeline.
  float Time() const { return _time; }
  float Length() const { return _length; }

  // From the beginning, camera and farmer at their first keys at once.
  void Play();
  // The end at once: camera and farmer at their last keys, the farmer standing still. The
  // actions not yet called are not called; the timeline stops.
  void JumpToEnd();

  void Start() override;
  void Update() override;

private:
  // Places the camera and the farmer as the timeline stands at `time`.
  void Pose(float time);
  void PoseCamera(float time);
  void PoseFarmer(float time);

  engine::Ref<engine::Animator> _trigger;
  engine::Ref<engine::Animator> _farmerAnimator;
  float _length = 0.0f;
  float _time = 0.0f;
  bool _playing = false;
  size_t _nextEvent = 0;
};

} // namespace game
