// How the vector kernels hold one packet: its lines follow each other in a row of slots, one slot for each
// code group, and every line is filled up with empty groups to a whole number of vectors.
#pragma once

#include <array>

#include "codec/bands.h"

namespace vl {

// The 16-bit lanes of the widest vector.
inline constexpr std::size_t SLOT_STEP = 32;
// The kernels work on the stack and take pictures up to 16384 samples wide; wider ones go the plain way.
inline constexpr std::size_t MAX_SLOTS = 2048 + MAX_PACKET_BANDS * SLOT_STEP;

// Room for the longest significance group and one more vector.
inline constexpr std::size_t KERNEL_SLACK_BYTES = 256 + 64;

// An uninitialised buffer whose end a kernel may overshoot.
template <typename T, std::size_t COUNT = MAX_SLOTS>
struct alignas(64) KernelBuffer : std::array<T, COUNT + KERNEL_SLACK_BYTES / sizeof(T)> {
  T* at(std::size_t index) { return this->data() + index; }
  const T* at(std::size_t index) const { return this->data() + index; }
};

// Sign-magnitude values: column k holds the k-th coefficient of every slot's group.
using GroupColumns = std::array<KernelBuffer<std::uint16_t>, GROUP_SIZE>;

struct PacketLine {
  std::size_t band, row;
  std::size_t groups;
  std::size_t first_slot, slots;
};

class PacketLines {
 public:
  PacketLines(const PacketLayout& layout, const PacketInfo& packet) {
    for (std::size_t band = packet.first_band; band < packet.end_band; ++band) {
      const BandInfo& info = layout.bands[band];
      const std::size_t groups = ceil_div(info.width, GROUP_SIZE),
                        slots = ceil_div(groups, SLOT_STEP) * SLOT_STEP;
      lines_[count_++] = {band, packet.row_of(info), groups, slots_, slots};
      groups_ += groups;
      slots_ += slots;
    }
  }

  const PacketLine* begin() const { return lines_.data(); }
  const PacketLine* end() const { return lines_.data() + count_; }
  std::size_t groups() const { return groups_; }
  std::size_t slots() const { return slots_; }
  bool fit_kernels() const { return slots_ <= MAX_SLOTS; }

 private:
  std::array<PacketLine, MAX_PACKET_BANDS> lines_;
  std::size_t count_ = 0, groups_ = 0, slots_ = 0;
};

}  // namespace vl
