/*
 * Ties a directory's life to an object's scope: construction picks a name and creates the
 * directory, and destruction deletes it, so paths handed out must not be used after that.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace testing_support {

class TempFolder {
public:
  TempFolder() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id separates test programs running at once, the counter separates folders within
    // one: the second made by process 4120 contains "4120-1".
    std::string name = "acrefield-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    if (info != nullptr) name += std::string("-") + info->name();
    for (char& c : name)
      if (c == '/') c = '_'; // parameterised test names hold a slash
    _path = std::filesystem::temp_directory_path() / name;
    // Process ids get reused, so a killed run may have left this name behind.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    // With an error code a failed removal is ignored; a throw from a destructor would end the test
    // program.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  // Only joins the path; nothing is created on disk.
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
  std::filesystem::path _path;
};

} // namespace testing_support
