// Stands between the engine's drivers and the library, to see what a run gave or to spoil it.
// Also lets the library take a CPU device, so that the kernels run on any machine.
#pragma once

#include <functional>

#include "vlgpu.h"

namespace support {

// For the object's life, each is called after every run of its kind.
struct Tamper {
  std::function<void(VlgFrame&)> requantised = [](VlgFrame&) {};
  std::function<void(RzFrame&)> resized = [](RzFrame&) {};

  Tamper();
  Tamper(const Tamper&) = delete;
  ~Tamper();
};

}  // namespace support
