// qr-hist FILE: which settings the camera's rate control chose, over three frames.
#include <map>

#include "cli/lab/commands.h"
#include "cli/output.h"
#include "codec/precinct.h"
#include "codec/slices.h"
#include "movie/samples.h"
#include "plan/sample_frames.h"

namespace vl {
namespace {

// Steps through each slice from just behind its header. A precinct's place is known only from the
// size of the one before it, so every header must be read, in order.
std::vector<QuantPair> precinct_pairs(ByteView codestream) {
  const StreamFormat format = parse_stream_format(codestream);
  std::vector<QuantPair> pairs;
  for (const SliceSpan& slice : scan_slices(codestream, format)) {
    for (std::size_t offset = slice.start + SLICE_HEADER_BYTES; offset < slice.end;) {
      const PrecinctHeader precinct = read_precinct_header(codestream, offset, format.layout.bands.size());
      pairs.push_back(precinct.pair);
      offset += precinct.size();
    }
  }
  return pairs;
}

}  // namespace

int run_qr_hist(const Args& args) {
  const SampleFrames samples = load_sample_frames(args[1], 3);
  std::map<std::pair<int, int>, std::uint64_t> counts;
  // Kept as doubles so that the divisions below aren't cut down to whole numbers.
  double bytes = 0, precincts = 0;
  for (const Bytes& sample : samples) {
    bytes += sample.size();
    for (const QuantPair pair : precinct_pairs(codestream_of(sample))) {
      // The map sorts by q, then r, which is also the order of the printed lines.
      ++counts[{pair.q, pair.r}];
      ++precincts;
    }
  }
  // Divides by the number of frames actually loaded and counts whole samples, not just their
  // codestreams. A MB is a million bytes.
  print_line(fmt::format("{:.2f} MB/frame; camera Q/R per precinct:", bytes / samples.size() / 1e6));
  for (const auto& [pair, count] : counts) {
    // A share of all precincts in all the frames: 30 of 120 prints as 25.0%.
    print_line(fmt::format("  Q{} R{}: {:.1f}%", pair.first, pair.second, 100.0 * count / precincts));
  }
  return 0;
}

}  // namespace vl
