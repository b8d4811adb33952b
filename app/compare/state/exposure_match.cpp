/*
 * Brings the right picture's exposure to the left's by repeated measurement. startMatch() clears
 * the earlier tries, then matchStep() takes one reading per decoded pair and returns either the
 * next stops to try or a closing note. The first step comes from an estimate based on the look,
 * later ones from the slope between the last two tries. The match ends on agreement, after six
 * readings, or when the next value would be the same as the current one.
 */
#include "compare/state/exposure_match.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

constexpr double AGREEMENT = 0.5;  // IRE
constexpr std::size_t MOST_TRIES = 6;
constexpr double REC709_GAMMA = 2.4;
constexpr double LOG_IRE_PER_STOP = 9;
// Two measurements closer than either of these give no trustworthy slope; the fixed step is taken instead.
constexpr double LEAST_IRE_RISE = 0.2, LEAST_STOPS_RUN = 0.001, FIXED_STEP = 0.25;

const QString MATCHING = QStringLiteral("Matching…");

bool midTone(double ire) { return ire > 1 && ire < 99; }

bool agree(const MatchReading& reading) { return std::abs(reading.rightIre - reading.leftIre) < AGREEMENT; }

double estimatedStep(const MatchReading& reading) {
  // In Rec.709, 40 IRE against 20 gives 2.4 * log2(2) = 2.4 stops; in log, 45 against 36 gives 9 /
  // 9 = 1. The mid-tone test keeps the first ratio positive, and later estimates are replaced by
  // the secant step.
  return reading.look == Look::Rec709 ? REC709_GAMMA * std::log2(reading.leftIre / reading.rightIre)
                                      : (reading.leftIre - reading.rightIre) / LOG_IRE_PER_STOP;
}

double secantStep(double wanted, double rise, double run) {
  // If the last change of 1 stop raised the reading by 8 IRE and 4 are still wanted, the step is 4
  // * 1 / 8 = 0.5.
  if (std::abs(rise) > LEAST_IRE_RISE && std::abs(run) > LEAST_STOPS_RUN) return wanted * run / rise;
  return wanted > 0 ? FIXED_STEP : -FIXED_STEP;
}

}  // namespace

QString ExposureMatch::startMatch() {
  running_ = true;
  matchTries_.clear();
  return MATCHING;
}

ExposureMatch::Step ExposureMatch::matchStep(const MatchReading& reading) {
  const bool first = matchTries_.empty();
  // Near black or white the reading hardly follows exposure, so the match ends before a try is
  // recorded and returns a note without stops.
  if (first && !(midTone(reading.leftIre) && midTone(reading.rightIre))) {
    running_ = false;
    return {"Picker 1 is on black or clipped white on one side: move it onto a mid-tone such as skin."};
  }
  matchTries_.push_back({reading.rightStops, reading.rightIre});
  // The first reading never finishes here, even if it agrees; it can still finish below when the
  // estimated step is negligible.
  if (!first && (agree(reading) || matchTries_.size() >= MOST_TRIES)) return finishMatch(reading);

  const double next = nextStops(reading);
  // The next value equals the current one when the range limit holds it back or the step rounds
  // away, and another decode would bring the same reading.
  if (std::abs(next - reading.rightStops) < SAME_STOPS) return finishMatch(reading);
  return {MATCHING, next};
}

double ExposureMatch::nextStops(const MatchReading& reading) const {
  double step = estimatedStep(reading);
  if (matchTries_.size() > 1) {
    const Try &last = matchTries_.back(), &earlier = matchTries_[matchTries_.size() - 2];
    step = secantStep(reading.leftIre - last.ire, last.ire - earlier.ire, last.stops - earlier.stops);
  }
  // Rounds to hundredths of a stop, so 0.4567 becomes 0.46, and then keeps the result in the
  // allowed range.
  return std::clamp(std::round((reading.rightStops + step) * 100) / 100, -MOST_RIGHT_STOPS, MOST_RIGHT_STOPS);
}

ExposureMatch::Step ExposureMatch::finishMatch(const MatchReading& reading) {
  running_ = false;
  const double apart = reading.rightStops - reading.leftStops;
  const bool oneStop = std::abs(std::abs(apart) - 1) < SAME_STOPS;
  QString note = QString::asprintf(
      "Right picture %s%.2f stop%s against the left: picker 1 reads %.1f IRE left, %.1f IRE right.",
      apart < 0 ? "−" : "+", std::abs(apart), oneStop ? "" : "s", reading.leftIre, reading.rightIre);
  if (!agree(reading)) note += " (as close as the ISO range allows)";
  return {note, reading.rightStops};
}

}  // namespace velmora
