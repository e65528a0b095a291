#pragma once
// Per-frame keyboard state. Presses and releases arrive between frames and take effect at the
// input step of the next frame, so "went down this frame" holds for exactly one frame.
#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Escape, Return, Tab, Backspace, Left, Right, Up, Down,
  Count
};

std::optional<Key> ParseKey(std::string_view name);

class Input {
public:
  // From the window or the automation driver, between frames.
  void QueueKey(Key key, bool down);
  // Start of a frame: applies what was queued.
  void BeginFrame();

  bool GetKey(Key key) const { return _held[Index(key)]; }
  bool GetKeyDown(Key key) const { return _down[Index(key)]; }
  bool GetKeyUp(Key key) const { return _up[Index(key)]; }

private:
  static constexpr size_t KeyCount = static_cast<size_t>(Key::Count);
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  std::array<bool, KeyCount> _held{};
  std::array<bool, KeyCount> _down{};
  std::array<bool, KeyCount> _up{};
  // A press and release queued before the same frame still count as one press.
  std::array<bool, KeyCount> _queuedDown{};
  std::array<bool, KeyCount> _queuedUp{};
};

} // namespace engine
