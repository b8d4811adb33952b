/*
 * Keeps named, page-aligned memory that host and device use in turn. A request finds or makes a
 * buffer and maps it for the host; before a run all are unmapped, and afterwards the queue is
 * drained and they are mapped again. The `mapped` flag lets either handover be repeated without
 * harm.
 */
#include "compute/buffers.h"

#include <algorithm>
#include <new>

#include "compute/device.h"

namespace vl::gpu {
namespace {

// OpenCL refuses a buffer of size zero, so an empty request still gets a real one.
constexpr std::size_t LEAST_SIZE = 16;
// Drivers share host memory without a copy only when it is made of whole pages.
constexpr std::size_t PAGE = 4096;

}  // namespace

void* BufferCache::request_bytes(std::string_view name, std::size_t size, HostAccess access) {
  size = std::max(size, LEAST_SIZE);
  auto found = buffers_.find(name);
  if (found != buffers_.end() && found->second.size < size) {
    // Erasing frees the memory, so the unmapping and any queued work that uses it must finish
    // first. Host pointers to the old buffer die here.
    unmap(found->second);
    queue_.finish();
    buffers_.erase(found);
    found = buffers_.end();
  }
  if (found == buffers_.end()) {
    // With a divisor of 4, a request for 10000 bytes becomes 12500, which `allocate` rounds up to
    // four pages, 16384. An existing buffer keeps its first `access`.
    found =
        buffers_.emplace(name, allocate(size + (headroom_divisor_ ? size / headroom_divisor_ : 0), access))
            .first;
  }
  map(found->second);
  return found->second.memory.get();
}

BufferCache::Shared BufferCache::allocate(std::size_t size, HostAccess access) const {
  Shared buffer = {.size = (size + PAGE - 1) / PAGE * PAGE, .access = access};
  buffer.memory.reset(std::aligned_alloc(PAGE, buffer.size));
  if (!buffer.memory) throw std::bad_alloc();
  try {
    buffer.handle = cl::Buffer(Device::get().context, CL_MEM_READ_WRITE | CL_MEM_USE_HOST_PTR, buffer.size,
                               buffer.memory.get());
  } catch (const cl::Error&) {
    // As `std::bad_alloc`, this reaches callers of `with_context` as VLG_REFUSED, not VLG_FAILED.
    throw std::bad_alloc();
  }
  return buffer;
}

// The mapping of a buffer made with CL_MEM_USE_HOST_PTR is that same memory, so pointers outlive a run.
void BufferCache::map(Shared& buffer) {
  if (buffer.mapped || buffer.access == HostAccess::None) return;
  queue_.enqueueMapBuffer(buffer.handle, CL_TRUE, static_cast<cl_map_flags>(buffer.access), 0, buffer.size);
  buffer.mapped = true;
}

void BufferCache::unmap(Shared& buffer) {
  if (!buffer.mapped) return;
  queue_.enqueueUnmapMemObject(buffer.handle, buffer.memory.get());
  buffer.mapped = false;
}

void BufferCache::hand_to_device() {
  for (auto& [name, buffer] : buffers_) unmap(buffer);
}

void BufferCache::hand_to_host() {
  queue_.finish();
  for (auto& [name, buffer] : buffers_) map(buffer);
}

}  // namespace vl::gpu
