/*
 * Runs a loop on several threads that draw their indices from one shared counter, with the caller
 * as worker 0. A failure exhausts the counter, and the caller rethrows once the other threads have
 * finished.
 */
#include "base/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vl {

std::size_t available_cores() {
  cpu_set_t allowed;
  return ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
}

std::size_t default_thread_count() {
  const std::size_t cores = available_cores();
  return cores == 0 ? 8 : std::min(cores, MAX_THREADS);
}

void parallel_for(std::size_t count, std::size_t threads,
                  const std::function<void(std::size_t, std::size_t)>& body) {
  std::atomic<std::size_t> next = 0;
  std::mutex failure_mutex;
  std::exception_ptr failure;
  std::size_t failed_index = count;

  const auto work = [&](std::size_t worker) {
    for (std::size_t index = next++; index < count; index = next++) {
      try {
        body(index, worker);
      } catch (...) {
        // Indices already drawn still run to their end. They include every index below this one,
        // so the lowest failure is always seen.
        next = count;
        const std::lock_guard lock(failure_mutex);
        if (index < failed_index) {
          failed_index = index;
          failure = std::current_exception();
        }
      }
    }
  };

  {
    // Leaving this block joins the threads, so `failure` can then be read without the lock.
    std::vector<std::jthread> others;
    // With 3 indices and 8 threads, two are started beside the caller.
    for (std::size_t worker = 1; worker < std::min(threads, count); ++worker) {
      others.emplace_back(work, worker);
    }
    work(0);
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vl
