// One run: kernels launched in order over a context's buffers, then waited for.
#pragma once

#include <CL/opencl.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "compute/buffers.h"

namespace vl::gpu {

// Every kernel of a program. Arguments are part of a kernel object, so each thread needs its own set.
class Kernels {
 public:
  explicit Kernels(cl::Program program);
  cl::Kernel& operator[](const std::string& name) { return by_name_.at(name); }

 private:
  std::map<std::string, cl::Kernel> by_name_;
};

// The work items of one launch.
struct Grid {
  // At least x by y by z items: the kernel ignores those beyond x.
  static Grid over(std::size_t x, std::size_t y = 1, std::size_t z = 1);
  // x by y work-groups of `lanes` items each.
  static Grid of_groups(std::size_t lanes, std::size_t x, std::size_t y = 1);

  cl::NDRange items, group;
};

class Run {
 public:
  // The host must keep off the buffers until finish().
  Run(Kernels& kernels, BufferCache& buffers);
  Run(const Run&) = delete;
  ~Run();

  // An argument is a plain value or record, or the name of a buffer.
  template <typename... Arguments>
  void launch(const std::string& name, const Grid& grid, const Arguments&... arguments) {
    cl::Kernel& kernel = kernels_[name];
    cl_uint index = 0;
    (bind(kernel, index++, arguments), ...);
    enqueue(kernel, grid);
  }

  // Waits for what was launched since the last wait, and returns the device's milliseconds for it. Throws
  // cl::Error unless all of it completed.
  double wait();
  // Waits likewise, and gives the buffers back to the host.
  double finish();

 private:
  template <typename Argument>
  void bind(cl::Kernel& kernel, cl_uint index, const Argument& argument) {
    if constexpr (std::is_convertible_v<Argument, std::string_view>) {
      kernel.setArg(index, buffers_[argument]);
    } else {
      kernel.setArg(index, sizeof argument, &argument);
    }
  }
  void enqueue(const cl::Kernel& kernel, const Grid& grid);

  Kernels& kernels_;
  BufferCache& buffers_;
  std::vector<cl::Event> launched_;
};

}  // namespace vl::gpu
