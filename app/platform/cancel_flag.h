// Set by one thread to ask work on another to end early.
#pragma once

#include <atomic>

namespace velmora {

using CancelFlag = std::atomic<bool>;

}  // namespace velmora
