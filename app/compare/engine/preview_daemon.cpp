/*
 * Feeds preview requests to a child engine one at a time and turns its answer lines into a pair of
 * decoded pictures. A request waits in queued_, becomes the job in flight when sendQueued writes
 * it out, gathers lines in receive, and has its two files read in the background by readPictures.
 * generation_ ties the stages together: cancel raises it, and a job or decoded pair whose id no
 * longer matches is dropped without a signal.
 */
#include "compare/engine/preview_daemon.h"

#include "looks/background.h"
#include "platform/backend_error.h"
#include "platform/paths.h"

namespace velmora {
namespace {

constexpr auto UNREADABLE = "Couldn’t read this frame. ";

}  // namespace

PreviewDaemon::PreviewDaemon(QString executable) : executable_(std::move(executable)) {}

void PreviewDaemon::load(const PreviewRequest& request) {
  // Comes before the check, so that even a request refused for its name supersedes the earlier
  // one.
  cancel();
  if (!request.fitsOnALine()) {
    emit failed("This file’s name can’t be used for a preview: it contains a tab or a line break.");
    return;
  }
  queued_ = request;
  // With a job in flight the request just waits; abandon sends it once that job has ended.
  if (!inFlight_) sendQueued();
}

void PreviewDaemon::cancel() {
  ++generation_;
  queued_.reset();
}

void PreviewDaemon::stop() {
  cancel();
  engine_.reset();
  inFlight_.reset();
}

void PreviewDaemon::sendQueued() {
  // Takes the request out first, so a failed start leaves nothing queued.
  const PreviewRequest request = *std::exchange(queued_, std::nullopt);
  QString folder;
  try {
    folder = temporaryRoot() + "/VelmoraCompare";
    makeFolder(folder);
    if (!engine_ || !engine_->isRunning()) startEngine();
  } catch (const BackendError&) {
    emit failed("The preview engine couldn’t start.");
    return;
  }
  const QString id = QString::number(generation_);
  const auto picture = [&](const char* side) {
    return PictureFile(QString("%1/%2-%3-%4.bmp").arg(folder, side, tag_, id));
  };
  inFlight_ = Job{.id = generation_,
                  .bStops = request.stopsB.value_or(request.adjustment.stops),
                  .outA = picture("a"),
                  .outB = picture("b")};
  engine_->request(QStringList{id} + request.fields(inFlight_->outA.path(), inFlight_->outB.path()));
}

void PreviewDaemon::startEngine() {
  engine_ = std::make_unique<PictureEngine>(executable_, QStringList{"previewd"});
  connect(engine_.get(), &PictureEngine::answered, this, &PreviewDaemon::receive);
  connect(engine_.get(), &PictureEngine::ended, this, &PreviewDaemon::engineEnded);
}

void PreviewDaemon::receive(const QByteArray& line) {
  if (!inFlight_) return;
  const PreviewAnswer answer = PreviewAnswer::parse(line);
  if (!answer.done) return inFlight_->sides.push_back(answer);
  // A closing line for another id ends some other job's answer, so the sides gathered up to it are
  // not ours.
  if (*answer.done != inFlight_->id) return inFlight_->sides.clear();
  // A superseded job ends here even if it succeeded: with job 4 in flight and generation_ at 5,
  // abandon stays silent and sends the queued request.
  if (answer.error || inFlight_->id != generation_) return abandon(UNREADABLE + answer.error.value_or(""));
  // Emptying inFlight_ before the files are read lets the next load go to the engine at once.
  readPictures(*std::exchange(inFlight_, std::nullopt));
}

void PreviewDaemon::readPictures(const Job& job) {
  // The copied job shares ownership of both picture files, which keeps them on disk until they are
  // read.
  const auto read = [job] { return DecodedPair{job.outA.take(), job.outB.take(), job.sides, job.bStops}; };
  runInBackground(*this, read, [this, id = job.id](const DecodedPair& pair) {
    if (id != generation_) return;
    if (pair.a.isNull() || pair.b.isNull()) {
      emit failed(UNREADABLE);
    } else {
      emit decoded(pair);
    }
  });
}

void PreviewDaemon::engineEnded() {
  engine_.reset();
  if (inFlight_) abandon("The preview engine stopped; try again.");
}

void PreviewDaemon::abandon(const QString& problem) {
  // Compared before the reset, which must itself precede the signal: a slot that calls load again
  // then finds no job in flight. A wanted job never has a request queued behind it, because load
  // raises generation_ whenever it queues one.
  const bool wanted = inFlight_->id == generation_;
  inFlight_.reset();
  if (wanted) {
    emit failed(problem);
  } else if (queued_) {
    sendQueued();
  }
}

}  // namespace velmora
