#pragma once
// Independent jobs of a path operation spread over the processors the process may use.

#include <cstddef>
#include <functional>

namespace pathops {

// What a job is given to ask now and then: true when it should give up.
using StopAsked = std::function<bool()>;

// Runs job(k, stop) once for each k in [0, count), on as many threads as the process has
// processors (at most 8, the calling thread among them), the jobs taken in increasing order. A
// job returns false when it gave up (its `stop` answered true). `asked`, when given, is called
// only on the calling thread, between its jobs and whenever its own job asks `stop` (the first
// time, then at most every 5 ms); when it answers true every job is told to stop. Each job
// writes only what is its own: the results are the same on any number of threads. Returns
// false when a job gave up; an exception of a job is thrown again on the calling thread once
// every thread has ended. With `spread` false every job runs on the calling thread (work too
// small to pay for starting threads), with the same results.
bool RunSpread(std::size_t count, const std::function<bool(std::size_t, const StopAsked&)>& job,
               const std::function<bool()>& asked = {}, bool spread = true);

} // namespace pathops
