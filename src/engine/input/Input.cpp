/*
 * Collects key, pointer and text events in queues, and turns them into one frame's state when
 * BeginFrame runs. Events queued after that call wait for the next one, so the state stays steady
 * within a frame. Swapping the queues with the frame's buffers reuses their memory.
 */
#include "engine/input/Input.h"

#include <string>

namespace engine {

std::optional<Key> ParseKey(std::string_view name) {
  std::string upper(name);
  for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // Relies on Key numbering A to Z in a row from 0, and the digits in a row from Digit0: "c" gives
  // 2.
  if (upper.size() == 1 && upper[0] >= 'A' && upper[0] <= 'Z') return static_cast<Key>(upper[0] - 'A');
  if (upper.size() == 1 && upper[0] >= '0' && upper[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (upper[0] - '0'));
  static constexpr std::pair<std::string_view, Key> named[] = {
      {"SPACE", Key::Space}, {"ESCAPE", Key::Escape}, {"RETURN", Key::Return}, {"ENTER", Key::Return},
      {"TAB", Key::Tab},     {"BACKSPACE", Key::Backspace}, {"LEFT", Key::Left}, {"RIGHT", Key::Right},
      {"UP", Key::Up},       {"DOWN", Key::Down},
  };
  for (const auto& [text, key] : named)
    if (upper == text) return key;
  return std::nullopt;
}

void Input::QueueKey(Key key, bool down) { _queuedKeys.push_back({key, down}); }

void Input::QueuePointer(PointerPhase phase, float x, float y) {
  // Keep the queue a clean down/up alternation, so the frame's samples read as one finger.
  if (phase == PointerPhase::Down && _queuedHeld) phase = PointerPhase::Move;
  // A stray Up still updates the position, as a Move. _queuedHeld follows the end of the queue,
  // which may be ahead of the frame's _pointerHeld.
  if (phase == PointerPhase::Up && !_queuedHeld) phase = PointerPhase::Move;
  if (phase == PointerPhase::Down) _queuedHeld = true;
  if (phase == PointerPhase::Up) _queuedHeld = false;
  _queuedPosition = {x, y};
  _queuedSamples.push_back({phase, _queuedPosition});
}

void Input::QueueText(std::string_view utf8) { _queuedText.append(utf8); }

void Input::BeginFrame() {
  _downCount.fill(0);
  _upCount.fill(0);
  for (const KeyEvent& e : _queuedKeys) {
    const size_t i = Index(e.Which);
    // Drops key repeats. A tap within one frame still counts one down and one up, though the key
    // ends up not held.
    if (e.Down == _held[i]) continue;
    _held[i] = e.Down;
    ++(e.Down ? _downCount : _upCount)[i];
  }
  _queuedKeys.clear();

  _frameSamples.swap(_queuedSamples);
  _queuedSamples.clear();
  _pointerDown = _pointerUp = false;
  glm::vec2 from = _pointerPosition;
  for (const PointerSample& s : _frameSamples) {
    if (s.Phase == PointerPhase::Down) {
      _pointerDown = true;
      _pointerHeld = true;
      _pressPosition = s.Position;
      // Motion is measured from the press, so the jump to a new touch is not a drag: from (10,
      // 10), a Down at (100, 50) and a Move to (104, 50) give a delta of (4, 0).
      from = s.Position;
    } else if (s.Phase == PointerPhase::Up) {
      _pointerUp = true;
      _pointerHeld = false;
    }
    _pointerPosition = s.Position;
  }
  // The frame of the release still reports its last motion; movement with nothing held gives zero.
  _pointerDelta = (_pointerHeld || _pointerUp) ? _pointerPosition - from : glm::vec2(0.0f);

  _frameText.swap(_queuedText);
  _queuedText.clear();
}

} // namespace engine
