#include "engine/jobs/ParallelFor.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

namespace engine {

void ParallelForRanges(size_t count, size_t batch, IndexRangeFn body) {
  assert(body.Call != nullptr);
  if (count == 0) return;
  // The grain is where splitting stops; the auto partitioner stops sooner while no thread is idle,
  // which spares the task overhead of a cheap body.
  tbb::parallel_for(
      tbb::blocked_range<size_t>(0, count, batch),
      [body](const tbb::blocked_range<size_t>& r) { body.Call(body.Context, r.begin(), r.end()); },
      tbb::auto_partitioner());
}

} // namespace engine
