#pragma once
// What the platform tells the running application between frames (the engine takes them).
namespace engine {

class ApplicationNotices {
public:
  virtual void NotifyPause(bool paused) = 0;
  virtual void NotifyFocus(bool focused) = 0;
  // Quit notices, then everything unloads and the store is flushed.
  virtual void Quit() = 0;

protected:
  ~ApplicationNotices() = default;
};

} // namespace engine
