/*
 * Numbers types from 0 upward with one process-wide atomic counter.
 */
#include "engine/scene/EngineLocals.h"

#include <atomic>

namespace engine {

size_t EngineLocals::NextIndex() {
  static std::atomic<size_t> next{0};
  return next++;
}

} // namespace engine
