#pragma once
// An animation controller's parameters: booleans, floats and triggers by name. Models read them
// to choose their pose; a trigger stays set until something consumes it.
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Animator : public Component {
public:
  void SetBool(std::string_view name, bool value) { _bools[std::string(name)] = value; }
  bool GetBool(std::string_view name) const { return Read(_bools, name, false); }
  void SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
  float GetFloat(std::string_view name) const { return Read(_floats, name, 0.0f); }
  void SetTrigger(std::string_view name) { _triggers[std::string(name)] = true; }
  void ResetTrigger(std::string_view name) { _triggers[std::string(name)] = false; }
  // True once per SetTrigger: reading it consumes it.
  bool ConsumeTrigger(std::string_view name) {
    auto it = _triggers.find(name);
    if (it == _triggers.end() || !it->second) return false;
    it->second = false;
    return true;
  }

private:
  template <typename T>
  static T Read(const std::map<std::string, T, std::less<>>& map, std::string_view name, T fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
  }
  std::map<std::string, bool, std::less<>> _bools;
  std::map<std::string, float, std::less<>> _floats;
  std::map<std::string, bool, std::less<>> _triggers;
};

} // namespace engine
