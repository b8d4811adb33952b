// Rewrites one precinct at another quantisation pair, in one pass and without the wavelet transform.
#pragma once

#include "codec/bands.h"
#include "codec/conversion.h"
#include "codec/quant_setting.h"

namespace vl {

struct PrecinctTask {
  ByteView codestream;
  std::size_t offset = 0;
  const StreamFormat& format;
  // The source GCLIs of the precinct above in the same slice, or null.
  const PrecinctBands* previous = nullptr;
  QuantPair pair;
  const CoefficientConversion* conversion = nullptr;
  // Whether a check will need the new coefficients.
  bool keep_coefficients = false;
};

// Appends the new precinct to `out` and returns the next source precinct's offset. `source` receives the
// source GCLIs. When coefficients are kept, `target` receives what the new precinct should decode to.
std::size_t requantize_precinct(const PrecinctTask& task, PrecinctBands& source, PrecinctBands& target,
                                Bytes& out);

// The plain definition, which requantize_precinct equals on every input.
std::size_t requantize_precinct_reference(const PrecinctTask& task, PrecinctBands& source,
                                          PrecinctBands& target, Bytes& out);

}  // namespace vl
