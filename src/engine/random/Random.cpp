/*
 * Draws advance one shared generator, so results depend on call order.
 */
#include "engine/random/Random.h"

#include <cassert>

namespace engine {

int Random::Range(int min, int max) {
  assert(min <= max && "empty range");
  return std::uniform_int_distribution<int>(min, max)(_generator);
}

} // namespace engine
