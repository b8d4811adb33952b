/*
 * Runs a codestream through decoding, remapping, optional resampling and encoding as a chain of
 * row sources. On the CPU, rows are computed as the encoder asks for them, each request passing
 * back through the chain to the decoder; a GPU mixer takes the whole frame at once instead.
 * with_source() brackets each frame: it starts the decoder and finishes it, also after an Error.
 * Buffers and the resampling plan stay from frame to frame, so one object can have only one frame
 * in progress.
 */
#include "resize/resize_frame.h"

#include "base/error.h"
#include "base/text.h"
#include "resize/gpu_mixer.h"
#include "resize/plane_resampler.h"
#include "resize/test_pattern.h"

namespace vl {

class FrameResizer::Stages {
 public:
  explicit Stages(ResizeSettings settings) : settings_(std::move(settings)), clock_(settings_.times) {}

  void resize_frame(ByteView codestream, QuantPair pair, bool check, Bytes& out) {
    with_source(codestream, [&](const TargetStream& stream) {
      const RowSource rows = target_rows(pattern_ ? pattern_rows() : decoded_rows());
      const auto components = [&] {
        return clock_.run(resamples() ? Stage::FROM_BAYER : Stage::FORWARD,
                          [&] { return target_colour_.bayer_to_components(rows()); });
      };
      encoder_.encode_frame_checked(stream, components, pair, check, clock_, out);
    });
  }

  ResizedBands resize_frame_to_bands(ByteView codestream) {
    ResizedBands bands;
    with_source(codestream, [&](const TargetStream& stream) {
      bands = {stream, forward_transform_bands(stream.format, target_rows(decoded_rows()))};
    });
    return bands;
  }

 private:
  bool resamples() const { return settings_.grid && settings_.grid->resamples(); }

  // The whole source is read whatever `work` takes of it. Its damage is reported before any other failure,
  // which is likely to be only a consequence.
  template <typename Work>
  void with_source(ByteView codestream, Work work) {
    decoder_.start(codestream);
    try {
      work(plan_target(codestream));
    } catch (const Error&) {
      // An Error that finish() throws takes the place of the one caught here; otherwise that one
      // is rethrown.
      decoder_.finish();
      throw;
    }
    clock_.run(Stage::DECODE, [&] { decoder_.finish(); });
  }

  TargetStream plan_target(ByteView codestream) {
    const CodestreamHeader& source = decoder_.format().header;
    const ByteView header_bytes = codestream.first(source.slice_offset);
    if (!resamples()) return target_stream(header_bytes, {source.Wf, source.Hf}, settings_.weights);

    const ResizeGrid& grid = *settings_.grid;
    // The grid stays the same for the life of the object, so the source's size alone decides
    // whether the last plan still fits. This must come before the casts below, because
    // plan_resample() refuses coded sizes above 65535.
    if (!plan_ || plan_->source != decoder_.size()) plan_ = plan_resample(grid, decoder_.size());
    const CodedSize size{static_cast<std::uint16_t>(grid.coded_w()),
                         static_cast<std::uint16_t>(grid.coded_h())};
    TargetStream stream = target_stream(header_bytes, size, settings_.weights);
    if (env_present("VL_DS_HALF")) stream.quantizer = Quantizer::UNIFORM_NEAREST;
    return stream;
  }

  RowSource decoded_rows() {
    return [this] {
      const PlaneRows components = clock_.run(Stage::DECODE, [&] { return decoder_.next_components(); });
      return clock_.run(Stage::TO_BAYER, [&] {
        return remapper_.remapped(settings_.remap.get(), source_colour_.components_to_bayer(components));
      });
    };
  }

  RowSource pattern_rows() {
    // The counter lives in the closure, so each frame's pattern starts at row 0. The decoder then
    // supplies only the size.
    return [this, y = std::size_t{0}]() mutable {
      return clock_.run(Stage::TO_BAYER, [&] { return pattern_->row(decoder_.size(), y++); });
    };
  }

  RowSource target_rows(RowSource source) {
    if (!resamples()) return source;
    if (has_gpu_mixer()) {
      whole_source_.fill_from(plan_->source, source);
      const auto mix = [&] { return resample_on_gpu(*plan_, whole_source_, whole_target_); };
      if (clock_.run(Stage::MIX_LIFT, mix)) return whole_target_.row_source();
      // The original source has been drained by now, so the CPU must take its rows from the
      // buffered copy.
      source = whole_source_.row_source();
    }
    // The resampler keeps a pointer to the plan, which stays in place until plan_target() runs for
    // another frame.
    resampler_.start(*plan_, std::move(source), clock_);
    return [this] { return resampler_.next_row(); };
  }

  // Must be declared before clock_, whose initialiser reads settings_.times.
  ResizeSettings settings_;
  StageClock clock_;
  std::optional<TestPattern> pattern_ = TestPattern::from_environment();
  std::optional<ResamplePlan> plan_;

  PlaneDecoder decoder_;
  StarTetrix source_colour_;
  RowRemapper remapper_;
  PlaneResampler resampler_;
  PackedPlanes whole_source_, whole_target_;  // only for the GPU mixer
  // Both colour conversions are under way in the same frame, on rows of different widths when it
  // resamples, so each has its own object.
  StarTetrix target_colour_;
  FrameEncoder encoder_;
};

FrameResizer::FrameResizer(ResizeSettings settings)
    : stages_(std::make_unique<Stages>(std::move(settings))) {}
// Defaulted here because unique_ptr needs the complete Stages to destroy it, and the header only
// declares that class.
FrameResizer::FrameResizer(FrameResizer&&) noexcept = default;
FrameResizer::~FrameResizer() = default;

void FrameResizer::resize_frame(ByteView codestream, QuantPair pair, bool check, Bytes& out) {
  stages_->resize_frame(codestream, pair, check, out);
}

ResizedBands FrameResizer::resize_frame_to_bands(ByteView codestream) {
  return stages_->resize_frame_to_bands(codestream);
}

// The plan and the buffers are built for this one call and go with the temporary resizer, so a
// series of frames is better served by one FrameResizer.
Bytes resize_frame(ByteView codestream, const ResizeSettings& settings, QuantPair pair, bool check) {
  Bytes out;
  FrameResizer(settings).resize_frame(codestream, pair, check, out);
  return out;
}

ResizedBands resize_frame_to_bands(ByteView codestream, const ResizeSettings& settings) {
  return FrameResizer(settings).resize_frame_to_bands(codestream);
}

}  // namespace vl
