#pragma once
// One shared instance per component type T, reached through T::Instance().
// Look-up: the cached instance while it lives; else the first T in the loaded scenes; else a new
// object "<type name> (Singleton)" that survives scene loads. After T's quit notice it answers
// null with a warning, for the rest of the process (a restarted Engine is a new process).
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

namespace engine {

std::string TypeFullName(const std::type_info& type);

template <typename T>
class Singleton : public Component {
public:
  static T* Instance() {
    ClassState& state = State();
    if (state.m_ShuttingDown) {
      LogWarning("[Singleton] Instance '{}' already destroyed. Returning null.", TypeFullName(typeid(T)));
      return nullptr;
    }
    std::lock_guard lock(state.m_Lock);
    if (T* cached = state.m_Instance.Get()) return cached;
    SceneManager& scenes = Engine::Current().Scenes();
    T* found = scenes.FindObjectOfType<T>();
    if (!found) {
      Scene* scene = scenes.ActiveScene() ? scenes.ActiveScene() : &scenes.Persistent();
      SceneObject& object = scene->CreateObject(TypeFullName(typeid(T)) + " (Singleton)");
      found = &object.AddComponent<T>();
      scenes.DontDestroyOnLoad(object);
    }
    state.m_Instance = RefOf(found);
    return found;
  }

  void OnApplicationQuit() override { State().m_ShuttingDown = true; }

private:
  struct ClassState {
    bool m_ShuttingDown = false;
    std::mutex m_Lock;
    Ref<T> m_Instance;
  };
  static ClassState& State() {
    static ClassState state;
    static uint64_t epoch = 0;
    if (epoch != Engine::Epoch()) {
      epoch = Engine::Epoch();
      std::lock_guard lock(state.m_Lock);
      state.m_ShuttingDown = false;
      state.m_Instance = {};
    }
    return state;
  }
};

} // namespace engine
