// What clips are expected to become. The best guide is the tab's finished clips of the same kind, the next
// the engine's probe of the clip itself, the last a typical ratio.
#pragma once

#include <map>
#include <optional>
#include <tuple>

#include "model/tamber_state.h"

namespace velmora {

struct Estimate {
  qint64 bytes = 0;
  int basis = 0;  // how many finished clips it rests on
};

// Whether the clip goes from 6K to 4K.
bool downscaled(const ClipItem& clip);

class SizeEstimate {
 public:
  // Sums up the finished clips once, so that each question after it costs the same in any length of queue.
  explicit SizeEstimate(const TamberState& state);

  Estimate expected(const ClipItem& clip, const QString& level) const;
  // The total of the clips, each at its own level.
  Estimate estimate(const ClipList& clips) const;
  // How many of the clips the detail guard keeps finer than usual at the level.
  int guardKept(const ClipList& clips, const QString& level) const;

 private:
  using Kind = std::tuple<QString, QString, QString>;  // level, resolution, codec

  // The finished clips of one kind.
  struct References {
    int count = 0;
    qint64 sourceBytes = 0, outputBytes = 0;
    // Of those that had a prediction: what they came to, and what was predicted.
    double actual = 0, predicted = 0;
  };

  const References* references(const ClipItem& clip, const QString& level) const;
  std::optional<double> probed(const ClipItem& clip, const QString& level) const;
  double unguided(const ClipItem& clip, const QString& level) const;

  bool detailGuard_;
  std::map<Kind, References> references_;
};

}  // namespace velmora
