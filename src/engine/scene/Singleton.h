#pragma once
// One shared instance per component type T, reached through T::Instance(services).
// Look-up: the cached instance while it lives; else the first T in the loaded scenes; else a new
// object "<type name> (Singleton)" that survives scene loads, with an error logged (a scene should
// provide its managers). After T's quit notice it answers null with a warning for the rest of
// that engine's life. The cache and the quit flag are per engine (Services::Locals), so a restart
// starts clean.
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineLocals.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

std::string TypeFullName(const std::type_info& type);

template <typename T>
class Singleton : public Component {
public:
  static T* Instance(const engine::Services& services) {
    ClassState& state = services.Locals().Get<ClassState>();
    if (state.ShuttingDown) {
      LogWarning("[Singleton] Instance '{}' already destroyed. Returning null.", TypeFullName(typeid(T)));
      return nullptr;
    }
    if (T* cached = state.Instance.Get()) return cached;
    SceneManager& scenes = services.Scenes();
    T* found = scenes.FindObjectOfType<T>();
    if (!found) {
      LogError("[Singleton] the scene has no '{}'; making a hollow one", TypeFullName(typeid(T)));
      Scene* scene = scenes.ActiveScene() ? scenes.ActiveScene() : &scenes.Persistent();
      SceneObject& object = scene->CreateObject(TypeFullName(typeid(T)) + " (Singleton)");
      found = &object.AddComponent<T>();
      scenes.DontDestroyOnLoad(object);
    }
    state.Instance = RefOf(found);
    return found;
  }

  void OnApplicationQuit() override { Services().Locals().Get<ClassState>().ShuttingDown = true; }

private:
  struct ClassState {
    Ref<T> Instance;
    bool ShuttingDown = false;
  };
};

} // namespace engine
