#pragma once
// Small stateless helpers shared across the game: the number abbreviation every shown amount goes
// through, timer texts, list shuffling and bullet fans.
#include "engine/time/DateTime.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstddef>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Component;
class SceneObject;
class UiSystem;
} // namespace engine

namespace game {

class Utilities {
public:
  // The value in thousands steps with a suffix ("", "K", "M", "B", "T", "aa" ... "ae"), one decimal,
  // or two when F2, with a trailing ".0" / ".00" cut: 1500 gives "1.5K" or "1.50K", 1000 gives "1K".
  // Past the last suffix the number just grows: 1e30 gives "1000ae". Always "." as the separator.
  // Rounded half away from zero on the shortest decimal text of the value, as the player reads it:
  // 1125 gives "1.13K", and 2.675 (stored just below) "2.68" with F2.
  static std::string ConvertToText(float value, bool F2);

  // "HH:mm:ss" once there is an hour (hours not capped at 24), else "mm:ss", else "00:ss";
  // seconds rounded to the millisecond, then truncated for display.
  static std::string FormatTime(float timeInSeconds);

  // A countdown on a panel: "hh:mm:ss" of the time left, with the whole days before it once the wait
  // is a day or more ("1d 00:09:56"); seconds truncated, and a moment already passed shows
  // 00:00:00. Under 27 years of wait the text fits a string's own buffer, so a frame that redraws
  // a countdown allocates nothing.
  static std::string FormatCountdown(engine::TimeSpan left);

  // Fisher-Yates with a freshly made default-seeded generator: the same list always comes out in the
  // same order, which keeps runs repeatable.
  template <class T>
  static void ShuffleList(std::vector<T>& list);

  // n angles `angle` degrees apart, centred on 0 (15 and 3 give -15, 0, 15). Always at least one
  // element: an n of 0 or less gives just the first.
  static std::vector<float> BulletDiagonalDirections(float angle, int n);

  // The object of the collider nearest to (farthest from) the position; among equal distances
  // the earliest (latest) in the list. The list must not be empty.
  static engine::SceneObject* FindClosest(std::span<engine::Component* const> colliders, glm::vec3 position);
  static engine::SceneObject* FindFarthest(std::span<engine::Component* const> colliders, glm::vec3 position);
  static engine::SceneObject* GetTopParent(engine::SceneObject& object);
  // Whether the element holding the input focus is a text input (typing goes there, not to keys).
  static bool IsInputFieldFocused(const engine::UiSystem& ui);
};

template <class T>
void Utilities::ShuffleList(std::vector<T>& list) {
  std::mt19937 generator;
  std::size_t n = list.size();
  while (n > 1) {
    std::uniform_int_distribution<std::size_t> pick(0, n - 1);
    const std::size_t k = pick(generator);
    n -= 1;
    // iter_swap also handles the proxy references of std::vector<bool>.
    std::iter_swap(list.begin() + static_cast<std::ptrdiff_t>(k), list.begin() + static_cast<std::ptrdiff_t>(n));
  }
}

} // namespace game
