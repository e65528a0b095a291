#pragma once
// The intro's timeline from content/cinematic.json: the path of its camera as keyframes, the moves
// and facings of its farmer figure, and the moments that call the intro's actions. Times are
// seconds of game time from the start of the timeline.
#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view CinematicFile = "cinematic.json";

struct CinematicCameraKey {
  float Time = 0.0f;
  glm::vec3 Position{0.0f};
  glm::vec3 LookAt{0.0f, 0.0f, -1.0f}; // never the position itself
};

struct CinematicFarmerKey {
  float Time = 0.0f;
  glm::vec3 Position{0.0f}; // on the base's ground
  float Facing = 0.0f;      // degrees about +y; 0 faces +z, toward the base camera
};

// What a moment of the timeline calls, by the names the timeline uses.
enum class CinematicAction { LookBack, PlayerToIdle, PlayerToThink, ShowRenamePanel };

struct CinematicEvent {
  float Time = 0.0f;
  CinematicAction Action = CinematicAction::PlayerToIdle;
};

struct CinematicDef {
  float FieldOfView = 50.0f;                  // vertical, degrees
  std::vector<CinematicCameraKey> CameraKeys; // at least two, times rising
  std::vector<CinematicFarmerKey> FarmerKeys; // at least one, times rising
  std::vector<CinematicEvent> Events;         // times never falling; ShowRenamePanel once, last

  // The moment of the last key or event: the timeline's end.
  float Length() const;
};

// Reads cinematic.json into content.Cinematic; the farmer's keys stand on the ground of the base
// read before.
void ReadCinematic(const JsonReader& file, GameContent& content);

} // namespace game
