/*
 * Stops the program, naming the missing service.
 */
#include "engine/scene/Services.h"

#include "engine/log/Log.h"

#include <cassert>
#include <cstdlib>

namespace engine {

void Services::ReportMissing(const char* name) {
  LogError("service '{}' asked for, but this scene's host does not provide it", name);
  assert(false && "a scene asked for a service its host does not provide");
  // NDEBUG removes the assert; returning would let Need dereference null.
  std::abort();
}

} // namespace engine
