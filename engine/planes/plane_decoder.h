// Decodes a frame codestream to pictures: whole Bayer planes, or a row at a time.
#pragma once

#include "codec/precinct_reader.h"
#include "planes/star_tetrix.h"
#include "planes/wavelet.h"

namespace vl {

// Holds only a few rows. Keep one for each thread: its buffers serve frame after frame.
class PlaneDecoder {
 public:
  // Reads the main header. `codestream` must stay valid while rows are taken.
  void start(ByteView codestream);

  const StreamFormat& format() const { return reader_.format(); }
  PlaneSize size() const { return plane_size(format().header); }

  // The next of the size().height rows, valid until the next call. Damage is reported when it is reached.
  PlaneRows next_row() { return colour_.components_to_bayer(next_components()); }
  // The same row before the colour transform is undone.
  PlaneRows next_components();

  // Reads the precincts that no row has needed yet, only to report damage in them.
  void finish();

 private:
  PrecinctReader reader_;
  std::size_t next_row_ = 0;
  std::array<InverseWavelet, PLANE_COUNT> wavelets_;
  StarTetrix colour_;
};

BayerPlanes decode_bayer_planes(ByteView codestream);
// Reuses the memory of `planes`, which is several times faster. After a failure their content is undefined.
void decode_bayer_planes(ByteView codestream, BayerPlanes& planes);

}  // namespace vl
