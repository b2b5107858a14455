// The one fork-join pattern of the analysis: a worker thread takes one half of a job while the
// calling thread takes the other, and the caller joins before anything reads the results.
#pragma once

#include <functional>
#include <system_error>
#include <thread>

namespace faltrix {

// Runs `workerHalf` on a second thread and `callerHalf` on this one when `twoThreads` is set,
// both in turn on this thread otherwise (or when no thread can be started). Returns after both
// have finished.
template <typename WorkerHalf, typename CallerHalf>
void forkJoin(bool twoThreads, WorkerHalf workerHalf, CallerHalf callerHalf) {
  if (!twoThreads) {
    workerHalf();
    callerHalf();
    return;
  }
  std::thread worker;
  try {
    worker = std::thread(std::ref(workerHalf));
  } catch (const std::system_error&) {
    workerHalf();
    callerHalf();
    return;
  }
  callerHalf();
  worker.join();
}

}  // namespace faltrix
