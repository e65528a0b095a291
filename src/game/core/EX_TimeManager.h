#pragma once
#include "engine/scene/Services.h"
#include "engine/scene/Singleton.h"
#include "engine/time/FrameTime.h"

namespace game {

// Keeps the frame pacing at 60 frames a second.
class EX_TimeManager : public engine::Singleton<EX_TimeManager> {
public:
  void Awake() override { Services().Time().TargetFrameRate = 60; }
};

// Defaults handed to the remote settings service.
class DPManager : public engine::Singleton<DPManager> {
public:
  int TutorialActive = 0;
};

// Carries nothing; kept so scenes that place it stay valid.
class CreativeManager : public engine::Singleton<CreativeManager> {};

} // namespace game
