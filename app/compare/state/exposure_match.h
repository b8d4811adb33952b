// Match exposure: searches for the right picture's ISO at which picker 1 is as bright as on the left.
// Each step needs a new decode, so the search is fed one measurement at a time.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "looks/adjustment.h"
#include "looks/look.h"

namespace velmora {

// The right picture's own exposure stays within this many stops of the camera's.
inline constexpr double MOST_RIGHT_STOPS = RIGHT_STOPS.to;
// Exposures closer than this count as equal.
inline constexpr double SAME_STOPS = 0.005;

// Picker 1 on the pictures now shown.
struct MatchReading {
  double leftIre = 0, rightIre = 0;
  double leftStops = 0, rightStops = 0;
  Look look = Look::Rec709;
};

class ExposureMatch {
 public:
  struct Step {
    QString note;
    // What the right picture is to be developed with; nothing when the readings are of no use.
    std::optional<double> stops;
  };

  bool running() const { return running_; }
  // Gives the note to show while it runs.
  QString startMatch();
  // Takes a measurement, and either asks for another exposure or ends the match.
  Step matchStep(const MatchReading& reading);
  void abandon() { running_ = false; }

 private:
  struct Try {
    double stops, ire;
  };

  double nextStops(const MatchReading& reading) const;
  Step finishMatch(const MatchReading& reading);

  bool running_ = false;
  std::vector<Try> matchTries_;
};

}  // namespace velmora
