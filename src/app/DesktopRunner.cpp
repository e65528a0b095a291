/*
 * Opens a window, boots a host that takes the window over, then repeats input, one timed frame and
 * a buffer swap until the engine has quit. A failed start or writes left unsaved at the end give
 * 1, otherwise 0.
 */
#include "app/DesktopRunner.h"

#include "engine/platform/Window.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

namespace app {

int RunDesktop(HostSettings settings) {
  std::string error;
  engine::WindowSettings windowSettings;
  windowSettings.Size = settings.ScreenSize;
  auto window = engine::Window::Open(windowSettings, &error);
  if (!window) {
    std::cerr << "acrefield: cannot open a window: " << error << " (try --headless)\n";
    return 1;
  }
  // Taken before the move below: the host owns the window from then on, and the loop still needs
  // it.
  engine::Window& surface = *window;
  auto host = GameHost::Create(std::move(settings), &error, std::move(window));
  if (!host) {
    std::cerr << "acrefield: cannot start: " << error << "\n";
    return 1;
  }

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!host->Engine().HasQuit()) {
    surface.PumpEvents(host->Engine().Input(), host->Engine());
    if (host->Engine().HasQuit()) break;
    const auto now = Clock::now();
    // A long stall (a dragged window, a debugger) counts as a quarter second at most.
    const double elapsed = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
    last = now;
    host->Frame(elapsed);
    surface.SwapBuffers();
    const int target = host->Engine().Time().TargetFrameRate;
    // Paced from the frame's start, so work counts: at 60, 5 ms of work leaves about 11.7 ms of
    // sleep.
    if (target > 0) std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / target));
  }
  if (const std::string unsaved = host->UnsavedReason(); !unsaved.empty()) {
    std::cerr << "acrefield: quit with " << unsaved << "\n";
    return 1;
  }
  return 0;
}

} // namespace app
