// What the compare window shows of one pair of frames: the left one (A) and its counterpart on the right (B).
#pragma once

#include <QImage>
#include <optional>
#include <vector>

#include "compare/scopes/scope_pixels.h"

namespace velmora {

// The stored size of the frame in each file.
struct FrameBytes {
  qint64 a = 0, b = 0;
  bool operator==(const FrameBytes&) const = default;
};

// The engine's measurements of the shown area.
struct AreaStats {
  double clipped = 0;  // percent of the photosites
  double noise = 0;
  bool operator==(const AreaStats&) const = default;
};

// Over all channels of the two pictures as decoded, in percent of full scale.
struct DiffStats {
  double mean = 0, p99 = 0, max = 0;
  bool operator==(const DiffStats&) const = default;
};

// Pictures are null and lists empty while there is no pair. Lists name the left side first.
struct ComparePictures {
  QImage before;       // A in the viewing look
  QImage after;        // B in the viewing look, at A's size if it has A's shape
  QImage afterNative;  // B in the viewing look, at its own size
  QImage diffImage;    // null when the sizes differ
  std::optional<DiffStats> diffStats;
  ScopePixels pixA, pixB;  // of `before` and `after`

  std::optional<FrameBytes> frameBytes;
  std::vector<AreaStats> areaStats;
  std::vector<QSize> grids;           // the decoded picture grids
  std::vector<QSize> crops;           // the shown areas, in pixels of those grids
  std::optional<double> shownBStops;  // the exposure that B was developed with

  // How many pixels of the right file cover one of the left.
  double pixelRatio() const {
    return crops.size() < 2 || crops[0].width() < 1 ? 1.0 : double(crops[1].width()) / crops[0].width();
  }
};

}  // namespace velmora
