// The one fork-join pattern of the analysis: a worker thread takes one half of a job while the
// calling thread takes the other, and the caller joins before anything reads the results.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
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

// Runs work(first, last) on chunks of `chunk` elements of 0 … count − 1 that the two threads take
// in turn when `twoThreads` is set, so that a thread held up by other programs does not hold up
// the whole. Which thread takes which chunk varies: the work of a chunk must not depend on it.
template <typename Work>
void forEachChunk(bool twoThreads, int32_t count, int32_t chunk, Work work) {
  std::atomic<int32_t> next{0};
  const auto takeChunks = [&] {
    for (int32_t first; (first = next.fetch_add(chunk, std::memory_order_relaxed)) < count;) {
      work(first, std::min(count, first + chunk));
    }
  };
  forkJoin(twoThreads, takeChunks, takeChunks);
}

}  // namespace faltrix
