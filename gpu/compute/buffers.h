// Buffers that the host and the device share: our own memory, mapped for the host between runs.
#pragma once

#include <CL/opencl.hpp>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>

namespace vl::gpu {

// What the host does with a buffer. It decides what a device with its own memory has to copy.
enum class HostAccess : cl_map_flags { None = 0, Read = CL_MAP_READ, ReadWrite = CL_MAP_READ | CL_MAP_WRITE };

// A context's buffers by name. They only grow, and growing loses their content.
class BufferCache {
 public:
  // A new buffer is larger than asked by one part in `headroom_divisor`; 0 for exactly as large.
  BufferCache(cl::CommandQueue queue, std::size_t headroom_divisor)
      : queue_(std::move(queue)), headroom_divisor_(headroom_divisor) {}

  const cl::CommandQueue& queue() const { return queue_; }

  // Room for `count` values. `name` is a literal.
  template <typename T>
  T* request(std::string_view name, std::size_t count, HostAccess access = HostAccess::ReadWrite) {
    return static_cast<T*>(request_bytes(name, count * sizeof(T), access));
  }

  template <typename T>
  void upload(std::string_view name, const T* values, std::size_t count) {
    T* to = request<T>(name, count);
    if (count > 0) std::memcpy(to, values, count * sizeof(T));
  }

  // Throws when nothing was requested under that name.
  const cl::Buffer& operator[](std::string_view name) const { return buffers_.at(name).handle; }

  void hand_to_device();
  // Waits for the queue.
  void hand_to_host();

 private:
  struct Shared {
    std::unique_ptr<void, decltype(&std::free)> memory{nullptr, std::free};
    cl::Buffer handle;
    std::size_t size = 0;
    HostAccess access = HostAccess::None;
    bool mapped = false;
  };

  void* request_bytes(std::string_view name, std::size_t size, HostAccess access);
  Shared allocate(std::size_t size, HostAccess access) const;
  void map(Shared& buffer);
  void unmap(Shared& buffer);

  cl::CommandQueue queue_;
  std::size_t headroom_divisor_;
  std::map<std::string_view, Shared> buffers_;
};

}  // namespace vl::gpu
