#include "compute/device.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "compute/boundary.h"

namespace vl::gpu {
namespace {

constexpr const char* PUBLIC_HEADER =
#include "include/vlgpu.h.text"
    ;

std::optional<cl::Device> first_device(cl_device_type type) {
  std::vector<cl::Platform> platforms;
  cl::Platform::get(&platforms);
  for (const cl::Platform& platform : platforms) {
    cl_device_id device;
    if (clGetDeviceIDs(platform(), type, 1, &device, nullptr) == CL_SUCCESS) return cl::Device(device);
  }
  return std::nullopt;
}

// Asking OpenCL loads every installed driver, which for a CPU driver means 60 MB of compiler. A machine
// without a graphics device is spared that.
bool has_graphics_device() {
  const auto nodes = {"/dev/dri", "/dev/nvidiactl", "/dev/kfd", "/dev/dxg", "/dev/mali0", "/dev/kgsl-3d0"};
  return std::ranges::any_of(nodes, [](const char* node) { return ::access(node, F_OK) == 0; });
}

Device choose_device() {
  // A CPU device is slower than the engine's own code, so it is only for testing the kernels.
  const char* wish = std::getenv("VLG_DEVICE");
  const bool any_will_do = wish && std::string_view(wish) == "any";
  require(any_will_do || has_graphics_device());
  auto device = first_device(CL_DEVICE_TYPE_GPU);
  if (!device && any_will_do) device = first_device(CL_DEVICE_TYPE_ALL);
  require(device.has_value());
  return {*device, cl::Context(*device)};
}

}  // namespace

const Device& Device::get() {
  static const Device& chosen = *immortal<Device>(choose_device());
  return chosen;
}

cl::Program Device::compile(std::initializer_list<const char*> sources) const {
  cl::Program::Sources texts = {PUBLIC_HEADER};
  texts.insert(texts.end(), sources.begin(), sources.end());
  cl::Program program(context, texts);
  program.build("-cl-std=CL1.2 -w");
  return program;
}

cl::CommandQueue Device::new_queue() const { return {context, device, CL_QUEUE_PROFILING_ENABLE}; }

}  // namespace vl::gpu
