// Decodes a frame's precincts from top to bottom.
#pragma once

#include "codec/bands.h"

namespace vl {

// Its buffers serve frame after frame.
class PrecinctReader {
 public:
  // Reads the main header. `codestream` must stay valid while precincts are taken.
  void start(ByteView codestream);

  const StreamFormat& format() const { return format_; }
  std::size_t precincts_read() const { return precincts_read_; }

  // The next of the precinct_rows, valid until the next call. After a failure it fails again in the same way.
  const PrecinctBands& next();

 private:
  ByteView codestream_;
  StreamFormat format_;
  std::size_t offset_ = 0, precincts_read_ = 0;
  PrecinctBands bands_, spare_bands_;
};

}  // namespace vl
