// Re-encodes a clip's sample frames as its conversion would, to learn what a setting does to size and
// picture.
#pragma once

#include <map>

#include "plan/guard.h"
#include "plan/metrics.h"
#include "plan/planner.h"
#include "plan/sample_frames.h"
#include "planes/plane_decoder.h"
#include "resize/resize_frame.h"
#include "transcode/frame.h"

namespace vl {

struct FidelityTrial {
  std::optional<FidelityScore> score;  // nothing when no sample could be measured
  double size_fraction = 0;            // of the codestreams that were measured
};

// Works on all samples at once. Whatever does not depend on the setting is done once, and no setting is tried
// twice. A sample that fails is never an error here: the conversion will report it.
class SampleTrials {
 public:
  // `settings` holds the conversion's weights, its remap tables and its grid.
  explicit SampleTrials(SampleFrames samples, ResizeSettings settings = {});

  std::size_t count() const { return samples_.size(); }

  // Output bytes / source bytes, prefixes included. A sample that fails counts at its source size.
  double measure_size_fraction(QuantSetting setting);
  // A sample that fails takes no part.
  const FidelityTrial& measure_candidate(QuantSetting setting);

  // For the planner and for the guard; both refer to this object.
  SizeFraction sizes();
  FidelityMeasure scores();

 private:
  struct Sample {
    Bytes stored;
    std::optional<ResizedBands> bands;  // when the conversion goes by way of the picture
    std::optional<FidelityReference> reference;
  };

  struct Worker {
    TranscodeScratch scratch;
    PlaneDecoder decoder;
    Bytes encoded;
  };

  bool by_way_of_picture() const { return settings_.grid || (settings_.remap && !conversion_); }
  void for_each_sample(const std::function<void(std::size_t sample, Worker& worker)>& trial);
  ByteView encode(const Sample& sample, QuantSetting setting, Worker& worker) const;
  ByteView encode_for_guard(const Sample& sample, QuantSetting setting, Worker& worker) const;
  FidelityReference make_reference(const Sample& sample, Worker& worker) const;

  std::vector<Sample> samples_;
  ResizeSettings settings_;
  std::shared_ptr<const CoefficientConversion> conversion_;
  std::vector<Worker> workers_;
  std::map<QuantSetting, double> size_fractions_;
  std::map<QuantSetting, FidelityTrial> fidelity_trials_;
};

}  // namespace vl
