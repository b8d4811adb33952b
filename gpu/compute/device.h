// The process's one OpenCL device, and the programs compiled for it.
#pragma once

#include <CL/opencl.hpp>
#include <initializer_list>

namespace vl::gpu {

struct Device {
  // The first GPU; with VLG_DEVICE=any, else the first device of any kind. Throws when there is none.
  static const Device& get();

  // Compiles the sources, in order, after the public header. Throws cl::BuildError.
  cl::Program compile(std::initializer_list<const char*> sources) const;
  cl::CommandQueue new_queue() const;

  cl::Device device;
  cl::Context context;
};

}  // namespace vl::gpu
