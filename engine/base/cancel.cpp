/*
 * Turns SIGINT and SIGTERM into a flag that stays set once raised and is there to be polled.
 */
#include "base/cancel.h"

#include <atomic>
#include <csignal>

namespace vl {
namespace {

std::atomic<bool> requested = false;
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set inside a signal handler");

}  // namespace

void catch_cancel_signals() {
  struct sigaction action = {};
  action.sa_handler = [](int) { requested = true; };
  // System calls that can be restarted carry on after the handler instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

bool cancel_requested() { return requested; }

}  // namespace vl
