/*
 * Encodes a handful of sample frames at candidate settings and reports how far they shrink and how
 * well they keep their detail. Both kinds of result are remembered by setting, so a planner may
 * ask for the same one again at no cost. Samples run in parallel, each writing only to its own
 * slot, while a worker's buffers and decoder are reused from one sample to the next. A sample that
 * fails leaves its slot empty, and each measurement decides what that means.
 */
#include "plan/trials.h"

#include "base/parallel.h"
#include "movie/samples.h"
#include "resize/test_pattern.h"

namespace vl {
namespace {

double fraction_of(std::uint64_t output_bytes, std::uint64_t source_bytes) {
  return static_cast<double>(output_bytes) / static_cast<double>(std::max<std::uint64_t>(source_bytes, 1));
}

}  // namespace

SampleTrials::SampleTrials(SampleFrames samples, ResizeSettings settings)
    : settings_(std::move(settings)), workers_(default_thread_count()) {
  for (Bytes& stored : samples) samples_.push_back({std::move(stored)});
  if (settings_.remap && !settings_.grid && !samples_.empty()) {
    // The conversion is worked out from the first sample alone and then shared by all of them.
    // When there is none, conversion_ stays null and is passed on that way.
    if (auto conversion = coefficient_conversion(*settings_.remap, codestream_of(samples_.front().stored))) {
      conversion_ = std::make_shared<CoefficientConversion>(std::move(*conversion));
    }
  }
  if (!by_way_of_picture()) return;
  // Resizing does not depend on the quantiser setting, so it is done once here and each trial only
  // has to assemble a codestream from the bands.
  for_each_sample([&](std::size_t i, Worker&) {
    samples_[i].bands = resize_frame_to_bands(codestream_of(samples_[i].stored), settings_);
  });
}

double SampleTrials::measure_size_fraction(QuantSetting setting) {
  if (const auto known = size_fractions_.find(setting); known != size_fractions_.end()) return known->second;

  std::vector<std::optional<std::uint64_t>> sizes(count());
  for_each_sample([&](std::size_t i, Worker& worker) {
    // Stored samples include the frame prefix, so it is added here to compare like with like.
    sizes[i] = FRAME_PREFIX_LEN + encode(samples_[i], setting, worker).size();
  });
  std::uint64_t output_bytes = 0, source_bytes = 0;
  for (std::size_t i = 0; i < count(); ++i) {
    // A sample that failed to encode counts as not shrunk at all. If one of two 1000-byte samples
    // comes to 250 and the other fails, the fraction is 1250 / 2000 = 0.625.
    output_bytes += sizes[i].value_or(samples_[i].stored.size());
    source_bytes += samples_[i].stored.size();
  }
  return size_fractions_[setting] = fraction_of(output_bytes, source_bytes);
}

const FidelityTrial& SampleTrials::measure_candidate(QuantSetting setting) {
  if (const auto known = fidelity_trials_.find(setting); known != fidelity_trials_.end()) {
    return known->second;
  }
  // References do not depend on the setting, so they are made once, before the first candidate.
  // Callers that want only sizes never pay for them.
  if (fidelity_trials_.empty()) {
    for_each_sample(
        [&](std::size_t i, Worker& worker) { samples_[i].reference = make_reference(samples_[i], worker); });
  }

  struct Measurement {
    FidelityScore score;
    std::uint64_t output_bytes;
  };
  std::vector<std::optional<Measurement>> measurements(count());
  for_each_sample([&](std::size_t i, Worker& worker) {
    const Sample& sample = samples_[i];
    if (!sample.reference) return;
    const ByteView encoded = encode_for_guard(sample, setting, worker);
    PlaneDecoder& decoder = worker.decoder;
    decoder.start(encoded);
    measurements[i] = {sample.reference->measure(decoder.size(), [&] { return decoder.next_row(); }),
                       encoded.size()};
  });

  std::vector<FidelityScore> scores;
  std::uint64_t output_bytes = 0, source_bytes = 0;
  for (std::size_t i = 0; i < count(); ++i) {
    // Failed samples are left out of both sums, so the fraction compares the same frames on either
    // side. Unlike in measure_size_fraction(), neither side includes the frame prefix.
    if (!measurements[i]) continue;
    scores.push_back(measurements[i]->score);
    output_bytes += measurements[i]->output_bytes;
    source_bytes += codestream_of(samples_[i].stored).size();
  }
  // The empty result is stored as well, so a setting at which nothing could be measured is not
  // tried again.
  if (scores.empty()) return fidelity_trials_[setting] = {};
  return fidelity_trials_[setting] = {combine_fidelity_records(scores),
                                      fraction_of(output_bytes, source_bytes)};
}

// The returned function holds a pointer to this object and must not outlive it; the same goes for
// scores().
SizeFraction SampleTrials::sizes() {
  return [this](QuantSetting setting) { return measure_size_fraction(setting); };
}

FidelityMeasure SampleTrials::scores() {
  return [this](QuantSetting setting) { return measure_candidate(setting).score; };
}

void SampleTrials::for_each_sample(const std::function<void(std::size_t, Worker&)>& trial) {
  // Only Error is swallowed, and one bad sample does not stop the others. A trial should therefore
  // store its result as its last step, so that a failure leaves nothing half done.
  parallel_for(count(), workers_.size(), [&](std::size_t sample, std::size_t worker) {
    try {
      trial(sample, workers_[worker]);
    } catch (const Error&) {
      // The trial has left no result for this sample, which is how the caller knows.
    }
  });
}

// Frames that are encoded from pictures take no mix.
ByteView SampleTrials::encode(const Sample& sample, QuantSetting setting, Worker& worker) const {
  // The result is a view of worker.encoded, which the worker's next encode overwrites, so it has
  // to be used before then.
  if (sample.bands) {
    assemble_codestream(*sample.bands, setting.pair(), worker.encoded);
  } else {
    transcode_frame(codestream_of(sample.stored), {setting, settings_.weights, conversion_}, worker.scratch,
                    worker.encoded);
  }
  return worker.encoded;
}

// Only the real resizer draws the test patterns that the environment may ask for.
ByteView SampleTrials::encode_for_guard(const Sample& sample, QuantSetting setting, Worker& worker) const {
  if (!by_way_of_picture() || (sample.bands && !TestPattern::from_environment())) {
    return encode(sample, setting, worker);
  }
  return worker.encoded = resize_frame(codestream_of(sample.stored), settings_, setting.pair());
}

// A reference has the output's size and code values: a resized one is the output at the finest setting.
FidelityReference SampleTrials::make_reference(const Sample& sample, Worker& worker) const {
  // With a grid this is a view of worker.encoded, which must stay untouched until the constructor
  // below has finished its passes over it.
  const ByteView codestream = settings_.grid ? encode_for_guard(sample, CANDIDATE_LADDER.front(), worker)
                                             : codestream_of(sample.stored);
  // Without a grid the source's own rows are remapped as they are read, to match the output's code
  // values; a resized reference has already been through the settings.
  const RemapTables* remap = settings_.grid ? nullptr : settings_.remap.get();
  RowRemapper remapper;
  worker.decoder.start(codestream);
  // The decoder was started above only to learn the size. Each pass starts it again from the first
  // row. The lambdas refer to locals, which is enough because FidelityReference keeps no row
  // source after construction.
  return FidelityReference(worker.decoder.size(), [&]() -> RowSource {
    worker.decoder.start(codestream);
    return [&] { return remapper.remapped(remap, worker.decoder.next_row()); };
  });
}

}  // namespace vl
