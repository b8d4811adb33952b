/*
 * Carries each request through decoding and styling. The daemon's answer becomes the kept pair, a
 * background job turns it into pictures, and publishing them ends the request. A change of look or
 * LUTs enters at the styling step with the kept pair, so nothing is decoded again.
 */
#include "compare/engine/compare_runner.h"

#include <QSettings>

namespace velmora {
namespace {

constexpr auto LOOK_KEY = "compareLook";

}  // namespace

CompareRunner::CompareRunner(const LUTStore& luts, QSettings& settings, const QString& engine)
    : luts_(luts), settings_(settings), look_(storedLook(settings.value(LOOK_KEY))), daemon_(engine) {
  connect(&daemon_, &PreviewDaemon::decoded, this, &CompareRunner::accept);
  connect(&daemon_, &PreviewDaemon::failed, this, &CompareRunner::fail);
  connect(&luts, &LUTStore::changed, this, &CompareRunner::restyle);
}

void CompareRunner::setLook(Look look) {
  settings_.setValue(LOOK_KEY, look == Look::Rec709 ? "rec709" : "neutral");
  if (std::exchange(look_, look) == look) return;
  restyle();
  emit changed();
}

void CompareRunner::load(const PreviewRequest& request) {
  stage_ = Stage::Decoding;
  daemon_.load(request);
  emit changed();
}

void CompareRunner::reset() {
  // Both steps are cancelled before the state is cleared, so that a late result does not bring the
  // old pair back.
  daemon_.cancel();
  restyles_.cancel();
  pair_.reset();
  pictures_ = {};
  stage_ = Stage::Idle;
  problem_.clear();
  emit changed();
}

void CompareRunner::shutdown() {
  daemon_.stop();
  reset();
}

void CompareRunner::accept(const DecodedPair& pair) {
  // The first side that names a log decides for both; if neither does, the log known before still
  // holds.
  const auto naming = std::ranges::find_if(pair.sides, [](const auto& side) { return side.log.has_value(); });
  if (naming != pair.sides.end()) cameraLog_ = *naming->log;
  pair_ = pair;
  stage_ = Stage::Styling;
  restyle();
}

void CompareRunner::restyle() {
  if (!pair_) return;
  // The job works on its own copies, so a pair or log that arrives meanwhile does not alter it.
  restyles_.submit(
      [pair = *pair_, lut = luts_.table(look_, cameraLog_)] { return CompareLook::styled(pair, lut); },
      [this](const ComparePictures& pictures, bool newest) {
        if (newest) publish(pictures);
      });
}

void CompareRunner::publish(const ComparePictures& pictures) {
  pictures_ = pictures;
  // A new look on an older pair neither answers the newest request nor makes up for its failure.
  if (stage_ == Stage::Styling) {
    stage_ = Stage::Idle;
    problem_.clear();
  }
  emit changed();
  emit pairShown();
}

void CompareRunner::fail(const QString& problem) {
  // pair_ stays, so the earlier pair can still be restyled.
  stage_ = Stage::Idle;
  problem_ = problem;
  emit changed();
  emit failed();
}

}  // namespace velmora
