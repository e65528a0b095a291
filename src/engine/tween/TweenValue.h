#pragma once
// The value types a generic tween animates, packed into one vec4 so a single tween record holds
// any of them. Quaternions are interpolated spherically; the rest component-wise.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <concepts>

namespace engine {

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

inline glm::vec4 PackTweenValue(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
inline glm::vec4 PackTweenValue(const glm::vec2& v) { return {v, 0.0f, 0.0f}; }
inline glm::vec4 PackTweenValue(const glm::vec3& v) { return {v, 0.0f}; }
inline glm::vec4 PackTweenValue(const glm::vec4& v) { return v; }
inline glm::vec4 PackTweenValue(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

template <TweenValue T> T UnpackTweenValue(const glm::vec4& v) {
  if constexpr (std::same_as<T, float>)
    return v.x;
  else if constexpr (std::same_as<T, glm::vec2>)
    return glm::vec2(v);
  else if constexpr (std::same_as<T, glm::vec3>)
    return glm::vec3(v);
  else if constexpr (std::same_as<T, glm::vec4>)
    return v;
  else
    return glm::quat(v.w, v.x, v.y, v.z);
}

} // namespace engine
