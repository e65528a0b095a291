#pragma once
// Per-frame input state: keys, the primary pointer (the one finger, or the mouse) and typed text.
// Everything arrives between frames, is queued in the order it came, and takes effect at the input
// step of the next frame, so "went down this frame" holds for exactly one frame. Nothing queued is
// lost: two presses of a key before one frame are two presses of that frame (KeyDownCount 2), and
// a release and a press are both seen, the key ending held.
#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Escape, Return, Tab, Backspace, Left, Right, Up, Down,
  Count
};

std::optional<Key> ParseKey(std::string_view name);

enum class PointerPhase { Down, Move, Up };

// One pointer change, in screen pixels (origin top-left, y down).
struct PointerSample {
  PointerPhase Phase = PointerPhase::Move;
  glm::vec2 Position{0.0f};
};

class Input {
public:
  // From the window or the automation driver, between frames. A down while the key is already
  // down (the keyboard's auto-repeat), or an up while it is up, is dropped when applied.
  void QueueKey(Key key, bool down);
  // A down while the pointer is already down, or an up while it is up, is dropped.
  void QueuePointer(PointerPhase phase, float x, float y);
  // UTF-8 text the user typed (the platform's text-entry events).
  void QueueText(std::string_view utf8);
  // Start of a frame: applies what was queued.
  void BeginFrame();

  // Held once this frame's queue is applied; pressed, or released, at least once this frame.
  bool GetKey(Key key) const { return _held[Index(key)]; }
  bool GetKeyDown(Key key) const { return _downCount[Index(key)] > 0; }
  bool GetKeyUp(Key key) const { return _upCount[Index(key)] > 0; }
  // How many times the key went down, or up, this frame: what a handler that acts once per press
  // reads.
  int KeyDownCount(Key key) const { return _downCount[Index(key)]; }
  int KeyUpCount(Key key) const { return _upCount[Index(key)]; }

  // The primary pointer. A press and release queued before the same frame count as both a
  // down and an up in that frame, with the pointer no longer held.
  bool GetPointer() const { return _pointerHeld; }
  bool GetPointerDown() const { return _pointerDown; }
  bool GetPointerUp() const { return _pointerUp; }
  // Pixels: where the pointer is, where the last press began, and how far it moved this frame
  // while held (zero while it is up).
  glm::vec2 PointerPosition() const { return _pointerPosition; }
  glm::vec2 PointerPressPosition() const { return _pressPosition; }
  glm::vec2 PointerDelta() const { return _pointerDelta; }
  // The changes applied this frame, in the order they happened.
  std::span<const PointerSample> PointerSamples() const { return _frameSamples; }
  // Where the pointer will be once the queue is applied, and whether it will be down.
  glm::vec2 QueuedPointerPosition() const { return _queuedPosition; }
  bool QueuedPointerHeld() const { return _queuedHeld; }

  // Text typed since the last frame, UTF-8.
  const std::string& TextEntered() const { return _frameText; }

private:
  static constexpr size_t KeyCount = static_cast<size_t>(Key::Count);
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  struct KeyEvent {
    Key Which;
    bool Down;
  };
  std::array<bool, KeyCount> _held{};
  std::array<int, KeyCount> _downCount{};
  std::array<int, KeyCount> _upCount{};
  // Drained at each frame's start; its room is kept, so steady play allocates nothing.
  std::vector<KeyEvent> _queuedKeys;

  // The two sample lists swap each frame, so neither allocates once both have grown.
  std::vector<PointerSample> _queuedSamples;
  std::vector<PointerSample> _frameSamples;
  glm::vec2 _queuedPosition{0.0f};
  bool _queuedHeld = false;
  bool _pointerHeld = false;
  bool _pointerDown = false;
  bool _pointerUp = false;
  glm::vec2 _pointerPosition{0.0f};
  glm::vec2 _pressPosition{0.0f};
  glm::vec2 _pointerDelta{0.0f};

  std::string _queuedText;
  std::string _frameText;
};

} // namespace engine
