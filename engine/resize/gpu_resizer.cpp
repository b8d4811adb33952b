/*
 * Resizes one frame on the GPU and codes the result on the CPU. The codestream is split into
 * segments, each told where in the work area its band line unpacks to; one GPU run then yields the
 * new frame's coefficients and group values, which the CPU turns into packets, in parallel by
 * precinct. An optional check decodes the new codestream and compares it with the GPU's results.
 */
#include "resize/gpu_resizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/byte_reader.h"
#include "base/parallel.h"
#include "base/text.h"
#include "codec/encoder.h"
#include "codec/precinct.h"
#include "resize/gpu_geometry.h"
#include "resize/taps.h"
#include "transcode/checks.h"
#include "transcode/gpu_source.h"

namespace vl {
namespace {

bool suits_gpu(ByteView codestream, const ResizeGrid& grid) {
  const CodestreamHeader header = parse_codestream_header(codestream);
  const bool same_size = grid.coded_w() == header.Wf && grid.coded_h() == header.Hf;
  // A new size must fit 16 bits, to which FrameOnGpu's constructor narrows it; the source's own
  // size passes without these tests. A new coded height of 1080 is accepted and 1082 is not, since
  // 1082 % 4 is 2.
  const bool codable = grid.dst_w % 2 == 0 && grid.coded_h() % 4 == 0 &&
                       std::max(grid.coded_w(), grid.coded_h()) <= std::numeric_limits<std::uint16_t>::max();
  return header.Lcod == codestream.size() && header.Cw == 0 && header.Fs <= 1 && header.uniform_quantizer() &&
         header.Ng == GROUP_SIZE && header.components.size() == PLANE_COUNT && (same_size || codable);
}

// Takes one frame through the GPU. describe_source, run and encode go in that order, since each
// builds on what the one before left in frame_, and check compares against the same results. The
// task and its grid are held by reference and must outlive the object.
class FrameOnGpu {
 public:
  FrameOnGpu(void* handle, ByteView codestream, const GpuResizer::Task& task)
      : handle_(handle),
        task_(task),
        grid_(*task.settings.grid),
        job_(split_frame_slices(codestream, {.quant = {task.pair.q, task.pair.r}})),
        records_(job_.source.layout),
        target_(target_stream(
            job_.output_header,
            {static_cast<std::uint16_t>(grid_.coded_w()), static_cast<std::uint16_t>(grid_.coded_h())},
            task.settings.weights)),
        from_(gpu_resize_geometry(job_.source, 0, task.pair)),
        to_(gpu_resize_geometry(target_.format, from_.end, task.pair)) {}

  bool describe_source() {
    // to_ starts at from_.end, so to_.end is the size of the whole work area. Testing it first
    // keeps an area with offsets that do not fit from reaching rz_prepare.
    if (to_.end > std::numeric_limits<std::int32_t>::max() ||
        rz_prepare(handle_, job_.bytes.size(), from_.rows * records_.groups,
                   from_.rows * records_.segs.size(), from_.rows * records_.pkts.size(), records_.groups,
                   to_.end, to_.coefficients, to_.groups, &frame_) != 0) {
      return false;
    }
    const GpuSource source(frame_, records_, job_.bytes);
    prepass_frame(job_, source, task_.threads);
    for (std::size_t precinct = 0; precinct < from_.rows; ++precinct) {
      aim_segments(precinct, source.segments_of(precinct));
    }
    clear_spare_rows();
    return true;
  }

  bool run() {
    // The kernels take each component from the same plane on both sides.
    if (from_.plane_of != to_.plane_of) return false;
    const FrameTaps taps = gaussian_resize_weights(grid_, from_.size, to_.size);
    const PackedTaps x = pack_axis_taps(taps, Axis::X), y = pack_axis_taps(taps, Axis::Y);
    const RzPlan plan = make_plan(x.taps, y.taps);
    std::vector<std::uint32_t> plane_of = from_.plane_of;
    // Zeros fill the list up to one entry per plane, so {0, 2} becomes {0, 2, 0, 0}; the plan's
    // component counts say how many entries are meant.
    plane_of.resize(PLANE_COUNT);
    const auto result =
        rz_run(handle_, &plan, from_.bands.data(), from_.comps.data(), to_.bands.data(), to_.comps.data(),
               plane_of.data(), x.lo.data(), x.weights.data(), y.lo.data(), y.weights.data(), &frame_);
    return gpu_run_succeeded(result, frame_.err, "rz");
  }

  void encode(Bytes& out) const {
    std::vector<Bytes> precincts(to_.rows);
    // Scratch bands belong to a worker, so one is needed even when threads is 0. Packets get a
    // buffer per precinct instead, because workers finish in no fixed order and the codestream
    // needs them in sequence.
    std::vector<PrecinctBands> bands(std::clamp<std::size_t>(task_.threads, 1, MAX_THREADS));
    parallel_for(precincts.size(), bands.size(), [&](std::size_t precinct, std::size_t worker) {
      load_result(precinct, bands[worker]);
      write_precinct_packets(bands[worker], target_.format, task_.pair, precincts[precinct]);
    });
    write_codestream(
        target_, [&](std::size_t precinct) { append(out, precincts[precinct]); }, out);
  }

  // Decodes the new frame and compares it with what the GPU made.
  void check(ByteView codestream) const {
    const StreamFormat format = parse_stream_format(codestream);
    const CodestreamHeader& header = format.header;
    if (header.Wf != grid_.coded_w() || header.Hf != grid_.coded_h() || header.Lcod != codestream.size()) {
      throw Error("Resized frame header check failed");
    }
    PrecinctBands expected, decoded;
    std::size_t offset = header.slice_offset;
    for (std::size_t precinct = 0; precinct < precinct_rows(header); ++precinct) {
      if (precinct % header.Hsl == 0) {
        constexpr const char* NO_SLICE = "Resized frame slice check failed";
        if (ByteReader(codestream, NO_SLICE).seek(offset).u16() != MARKER_SLH) throw Error(NO_SLICE);
        offset += SLICE_HEADER_BYTES;
      }
      const std::size_t size = read_precinct_header(codestream, offset, to_.bands.size()).size();
      load_result(precinct, expected);
      try {
        independent_decoder_check(ByteReader(codestream).seek(offset).take(size), expected, format, decoded);
      } catch (const Error&) {
        throw Error("Resized frame round-trip check failed");
      }
      offset += size;
    }
    // The length is compared first, so the marker is read only when exactly its bytes remain.
    if (offset + sizeof MARKER_EOC != codestream.size() ||
        load_be<std::uint16_t>(&codestream[offset]) != MARKER_EOC) {
      throw Error("Resized frame end check failed");
    }
  }

 private:
  // Tells the unpacker where in the work area each band line belongs.
  void aim_segments(std::size_t precinct, std::span<VlgSeg> segments) const {
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const auto [band, row] = records_.lines[i];
      const std::size_t line = precinct * job_.source.layout.bands[band].lines + row;
      segments[i].pad0 = from_.bands[band].base + line * from_.bands[band].width;
    }
  }

  // With an odd height, an undecomposed component's last line lies below the picture and nothing writes it.
  void clear_spare_rows() const {
    for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
      std::fill_n(frame_.work + to_.plane_base + plane * to_.plane_stride + to_.size.height * to_.size.width,
                  to_.size.width, 0);
    }
  }

  // Group, segment and packet counts are multiplied up from one precinct to the frame. tmpFloats
  // covers the target's width by the source's height: planes going from 3000 x 2000 to 1500 x 1000
  // need 1500 x 2000 = 3,000,000.
  RzPlan make_plan(std::size_t kx, std::size_t ky) const {
    const auto u32 = [](std::size_t count) { return static_cast<std::uint32_t>(count); };
    return {.groups = u32(from_.rows * records_.groups),
            .segs = u32(from_.rows * records_.segs.size()),
            .pkts = u32(from_.rows * records_.pkts.size()),
            .fs = job_.source.header.Fs,
            .gpp = u32(records_.groups),
            .spp = u32(records_.segs.size()),
            .fq = job_.source.header.Fq,
            .srcW = u32(from_.size.width),
            .srcH = u32(from_.size.height),
            .srcRows = from_.rows,
            .srcPlaneBase = from_.plane_base,
            .srcPlaneStride = from_.plane_stride,
            .srcScratch = from_.scratch,
            .srcBands = u32(from_.bands.size()),
            .srcComps = u32(from_.comps.size()),
            .dstW = u32(to_.size.width),
            .dstH = u32(to_.size.height),
            .dstRows = to_.rows,
            .dstPlaneBase = to_.plane_base,
            .dstPlaneStride = to_.plane_stride,
            .dstScratch = to_.scratch,
            .dstBands = u32(to_.bands.size()),
            .dstComps = u32(to_.comps.size()),
            .kx = u32(kx),
            .ky = u32(ky),
            .tmpFloats = u32(to_.size.width * from_.size.height)};
  }

  // Copies one precinct out of the frame-wide result arrays. bands and to_.bands follow the same
  // layout, so an index means the same band in both. Coefficients advance by width per line, group
  // values by gwidth.
  void load_result(std::size_t precinct, PrecinctBands& bands) const {
    shape_bands(bands, target_.format.layout);
    for (std::size_t i = 0; i < bands.size(); ++i) {
      const Band& band = to_.bands[i];
      bands[i].gtli = band.gtli;
      for (std::size_t row = 0; row < bands[i].lines(); ++row) {
        const std::size_t line = precinct * bands[i].lines() + row;
        std::copy_n(frame_.q + band.qbase + line * band.width, band.width, bands[i].coefficients(row).data());
        std::copy_n(frame_.gc + band.gbase + line * band.gwidth, band.gwidth, bands[i].gclis(row).data());
      }
    }
  }

  void* handle_;
  const GpuResizer::Task& task_;
  const ResizeGrid& grid_;
  // Members are initialised in this order, which matters: records_ and target_ read job_, and to_
  // reads target_ and from_.
  const FrameJob job_;
  const PrecinctRecords records_;
  const TargetStream target_;
  const GpuGeometry from_, to_;
  RzFrame frame_ = {};
};

}  // namespace

std::optional<GpuResizer> GpuResizer::create() {
  // VL_NO_GPU_RESIZE wins when both variables are set.
  if (!env_present("VL_GPU_RESIZE_LEGACY") || env_present("VL_NO_GPU_RESIZE")) return std::nullopt;
  void* handle = create_gpu_context(rz_create);
  return handle ? std::optional(GpuResizer(handle)) : std::nullopt;
}

// False is returned only before out is touched, so the caller can still resize the frame another
// way. A failed check throws instead, with out already written.
bool GpuResizer::gpu_resize_frame(ByteView codestream, const Task& task, Bytes& out) {
  if (!suits_gpu(codestream, *task.settings.grid)) return false;
  FrameOnGpu frame(handle_, codestream, task);

  // This path has other stages than the CPU's, and reports them in the profile's first five lines.
  StageTimes* times = task.settings.times;
  StageClock clock(times);
  if (!clock.run(Stage::DECODE, [&] { return frame.describe_source(); })) return false;
  if (!clock.run(Stage::TO_BAYER, [&] { return frame.run(); })) return false;
  // Milliseconds become whole nanoseconds, so 2.5 is added as 2,500,000.
  if (times) times->add(Stage::RESAMPLE, std::chrono::nanoseconds(std::llround(rz_last_gpu_ms() * 1e6)));
  clock.run(Stage::FROM_BAYER, [&] { frame.encode(out); });
  if (task.check) clock.run(Stage::FORWARD, [&] { frame.check(out); });
  return true;
}

}  // namespace vl
