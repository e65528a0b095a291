/*
 * Reads the options, checks them, and runs the game in one of three ways: in a window, headless
 * until a signal comes, or headless driven by a script. The start time, screen size and script
 * file are checked before any game is created, and a bad one ends the process with status 2. A
 * headless game that cannot start, writes left unsaved after an interrupt, or a script that breaks
 * off while being read give 1; otherwise a script run ends with the driver's status.
 */
#include "app/AutomationDriver.h"
#include "app/DesktopRunner.h"
#include "app/GameHost.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

namespace {
// The only thing the signal handler touches, since little else may be done inside one. The
// headless loop looks at it between frames, so a frame under way is finished first.
std::atomic<bool> g_interrupted{false};
void OnInterrupt(int) { g_interrupted = true; }
} // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Acrefield: a farming game played with one finger"};
  bool headless = false;
  bool verbose = false;
  std::string dataDir;
  std::string scriptPath;
  std::string startTime = "2026-01-01 09:00:00";
  std::string contentDir = ACREFIELD_CONTENT_DIR;
  std::string appVersion = ACREFIELD_VERSION;
  // Optional, so that a seed of 0 asked for differs from no seed at all.
  std::optional<uint64_t> seed;
  std::string screenSize = "540x960";
  bool skipIntro = false;
  cli.add_flag("--headless", headless, "no window and no sound; fixed 60 Hz frames on a virtual clock");
  cli.add_option("--data-dir", dataDir, "where progress is kept (default $XDG_DATA_HOME/acrefield)");
  cli.add_option("--script", scriptPath, "automation commands from FILE, or - for standard input");
  cli.add_option("--start-time", startTime, "the virtual clock's first moment, \"yyyy-MM-dd HH:mm:ss\"");
  cli.add_option("--content-dir", contentDir, "the game's content folder");
  cli.add_option("--app-version", appVersion, "the version text the game sees (for testing updates)");
  cli.add_option("--seed", seed, "the game's random seed (headless default: a fixed seed; a window: the time)");
  cli.add_option("--size", screenSize, "the window's (or the headless screen's) pixels, WIDTHxHEIGHT");
  cli.add_flag("--skip-intro", skipIntro, "a first start goes straight into play, without the intro");
  cli.add_flag("--verbose", verbose, "debug log lines");
  cli.set_version_flag("--version", std::string("acrefield ") + ACREFIELD_VERSION, "print the version and exit");
  // Returns from main by itself for --help, --version or a parse error, with CLI11's own status.
  CLI11_PARSE(cli, argc, argv);

  engine::InitLogging(verbose);

  auto start = engine::ParseStamp(startTime);
  if (!start || !engine::VirtualClock::InRange(*start)) {
    std::cerr << "acrefield: --start-time needs \"yyyy-MM-dd HH:mm:ss\" in the years 1970 to 9999, got \"" << startTime
              << "\"\n";
    return 2;
  }
  int width = 0, height = 0;
  char by = 0, rest = 0;
  // The last %c catches leftovers: "540x960" fills three fields and passes, "540x960px" fills four
  // and "540" one, so both are refused. The first %c takes any character, which is why it is
  // compared with x.
  if (std::sscanf(screenSize.c_str(), "%d%c%d%c", &width, &by, &height, &rest) != 3 || by != 'x' || width < 64 ||
      height < 64 || width > 8192 || height > 8192) {
    std::cerr << "acrefield: --size needs WIDTHxHEIGHT in pixels, each 64 to 8192, got \"" << screenSize << "\"\n";
    return 2;
  }
  // Checked before the game starts, so a mistyped script touches no save.
  std::ifstream script;
  if (!scriptPath.empty() && scriptPath != "-") {
    std::error_code ec;
    // Opening a folder as a stream can succeed on some systems and fail only at the first read, so
    // folders are refused by name. With the error code nothing is thrown; a path that cannot be
    // examined is left for the open below to report.
    if (std::filesystem::is_directory(scriptPath, ec)) {
      std::cerr << "acrefield: cannot read script " << scriptPath << ": it is a folder\n";
      return 2;
    }
    script.open(scriptPath);
    if (!script) {
      std::cerr << "acrefield: cannot read script " << scriptPath << ": " << std::strerror(errno) << "\n";
      return 2;
    }
  }

  app::HostSettings settings;
  settings.DataFolder = dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(dataDir);
  settings.ContentFolder = contentDir;
  settings.AppVersion = appVersion;
  // A script drives the headless game: its answers must not depend on a window's pace.
  if (!scriptPath.empty()) headless = true;
  // From here on headless is final, script included, so --script without --headless also gets the
  // fixed seed below.
  settings.Headless = headless;
  settings.StartTime = *start;
  settings.ScreenSize = {width, height};
  settings.SkipIntro = skipIntro;
  // Headless runs repeat: the same inputs give the same game unless a seed is asked for.
  if (seed) settings.Seed = *seed;
  else if (!headless) settings.Seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  if (!headless) return app::RunDesktop(std::move(settings));

  std::string error;
  auto host = app::GameHost::Create(settings, &error);
  if (!host) {
    std::cerr << "acrefield: cannot start: " << error << "\n";
    return 1;
  }

  app::AutomationDriver driver(*host);
  if (scriptPath.empty()) {
    // No script: the game runs until interrupted, then quits cleanly so nothing is lost.
    std::signal(SIGINT, OnInterrupt);
    // Either signal ends the loop the same way.
    std::signal(SIGTERM, OnInterrupt);
    while (!g_interrupted) host->Frame();
    host->Quit();
    // Asked after Quit, because the flush happens there. Writes that still have not reached the
    // disk turn the exit status to 1.
    if (const std::string unsaved = host->UnsavedReason(); !unsaved.empty()) {
      std::cerr << "acrefield: quit with " << unsaved << "\n";
      return 1;
    }
    return 0;
  }
  std::istream& commands = scriptPath == "-" ? std::cin : script;
  const int status = driver.Run(commands, std::cout);
  // The end of the script does not set bad(), only a real read error does. That error outranks the
  // driver's status, so a script cut short is not taken for a finished one.
  if (commands.bad()) {
    std::cerr << "acrefield: reading the script failed part way\n";
    return 1;
  }
  return status;
}
