// bands FILE [FRAME]: a frame's bands, and how many bits each loses as recorded and at four usual settings.
#include "cli/lab/commands.h"
#include "cli/output.h"
#include "codec/layout.h"
#include "codec/precinct.h"
#include "movie/samples.h"

namespace vl {

int run_bands(const Args& args) {
  const Bytes sample =
      read_frame_sample(args[1], args.size() > 2 ? require_number<std::uint64_t>(args[2]) : 0);
  const ByteView codestream = codestream_of(sample);
  const auto [header, layout] = parse_stream_format(codestream);
  // The pair is taken from the first precinct, which directly follows the first slice header. The
  // src column therefore shows what that precinct recorded, applied to each band's weight.
  const QuantPair source =
      read_precinct_header(codestream, header.slice_offset + SLICE_HEADER_BYTES, layout.bands.size()).pair;

  print_line(
      fmt::format("grid {}x{} comps {} nlx {} nly {} precincts {} slice_h {} source Q={} R={} bytes={}",
                  header.Wf, header.Hf, header.components.size(), header.Nlx, header.Nly,
                  precinct_rows(header), header.Hsl, source.q, source.r, sample.size()));
  print_line("band comp local width lines gain prio | src R2 R3 R4 R7");
  for (std::size_t i = 0; i < layout.bands.size(); ++i) {
    const BandInfo& band = layout.bands[i];
    // The band's weight is fixed and only the pair varies, so the columns of a row are directly
    // comparable.
    const auto level = [&](QuantPair pair) { return truncation_level(band.weight, pair); };
    // R2, R3, R4 and R7 stand for the Q and R pairs 4/8, 5/16, 5/8 and 6/8. The heading printed
    // above and this list must keep the same order.
    print_line(fmt::format("{:>4} {:>4} {:>5} {:>5} {:>5} {:>4} {:>4} | {:>3} {:>2} {:>2} {:>2} {:>2}", i,
                           band.component, band.band, band.width, band.lines, band.weight.gain,
                           band.weight.priority, level(source), level({4, 8}), level({5, 16}), level({5, 8}),
                           level({6, 8})));
  }
  return 0;
}

}  // namespace vl
