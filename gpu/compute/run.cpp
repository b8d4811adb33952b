#include "compute/run.h"

#include <utility>

namespace vl::gpu {

Kernels::Kernels(cl::Program program) {
  std::vector<cl::Kernel> kernels;
  program.createKernels(&kernels);
  for (cl::Kernel& kernel : kernels) by_name_[kernel.getInfo<CL_KERNEL_FUNCTION_NAME>()] = kernel;
}

Grid Grid::over(std::size_t x, std::size_t y, std::size_t z) {
  // One shape for every size: a driver may compile a kernel again for each shape that it meets.
  constexpr std::size_t WIDTH = 64;
  return {{(x + WIDTH - 1) / WIDTH * WIDTH, y, z}, {WIDTH, 1, 1}};
}

Grid Grid::of_groups(std::size_t lanes, std::size_t x, std::size_t y) {
  return {{x * lanes, y, 1}, {lanes, 1, 1}};
}

Run::Run(Kernels& kernels, BufferCache& buffers) : kernels_(kernels), buffers_(buffers) {
  buffers_.hand_to_device();
}

Run::~Run() {
  // After a failure, kernels that were launched must not go on writing behind the caller's back.
  clFinish(buffers_.queue()());
}

void Run::enqueue(const cl::Kernel& kernel, const Grid& grid) {
  if (grid.items[0] == 0 || grid.items[1] == 0 || grid.items[2] == 0) return;
  cl::Event launch;
  buffers_.queue().enqueueNDRangeKernel(kernel, cl::NullRange, grid.items, grid.group, nullptr, &launch);
  launched_.push_back(std::move(launch));
}

double Run::wait() {
  const std::vector<cl::Event> events = std::exchange(launched_, {});
  if (events.empty()) return 0;
  cl::Event::waitForEvents(events);  // throws when any of them ended abnormally
  const cl_ulong nanoseconds = events.back().getProfilingInfo<CL_PROFILING_COMMAND_END>() -
                               events.front().getProfilingInfo<CL_PROFILING_COMMAND_START>();
  return nanoseconds / 1e6;
}

double Run::finish() {
  const double milliseconds = wait();
  buffers_.hand_to_host();
  return milliseconds;
}

}  // namespace vl::gpu
