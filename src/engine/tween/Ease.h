#pragma once
// Named easing curves: each maps progress t in [0, 1] to eased progress, 0 at t = 0 and exactly 1
// at t = 1. Back and elastic curves overshoot in between; bounce curves stay within [0, 1].
#include <optional>
#include <span>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// What a tween uses when it is given no ease.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

// Every ease, in declaration order.
std::span<const Ease> AllEases();
// "OutBack".
std::string_view EaseName(Ease ease);
// Content names: "OutBack", "outBack", "out-back", "out_back" and "Out Back" all read as OutBack.
std::optional<Ease> ParseEase(std::string_view name);

} // namespace engine
