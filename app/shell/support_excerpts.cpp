/*
 * Starts an engine process that cuts 250 frames of a clip into a new file in the output folder's
 * Support subfolder. `make` picks a free name, starts the process and returns; the outcome arrives
 * later in `finish`, which tells the model and shows the file. `inProgress_` links the two by
 * reserving the names of files still being written.
 */
#include "shell/support_excerpts.h"

#include <QFileInfo>

#include "jobs/friendly_failure.h"
#include "platform/backend_error.h"
#include "platform/desktop.h"
#include "platform/paths.h"

namespace velmora {
namespace {

constexpr int EXCERPT_FRAMES = 250;
const QString NOT_MADE = QStringLiteral("The support excerpt could not be made. ");

}  // namespace

void SupportExcerpts::make(const ClipItem& clip) {
  const TamberState& state = model_.state();
  const QString folder = state.destination + "/Support";
  const QString path = freePath(folder, clip.source);
  auto* const engine = new EngineProcess(engineURL(), this);
  // `source` is copied because `clip` is a reference that may be gone when the process ends.
  connect(engine, &EngineProcess::finished, this, [=, this, source = clip.source](const EngineExit& exit) {
    engine->deleteLater();
    finish(source, path, exit);
  });
  try {
    // Making the folder then would fill the system's drive under the other one's name.
    if (!state.preflight.driveMounted) throw BackendError("The output folder’s drive isn’t connected.");
    makeFolder(folder);
    engine->start({"excerpt", clip.source, path, "--frames", QString::number(EXCERPT_FRAMES)});
  } catch (const BackendError& failure) {
    // `finished` deletes the engine after a run, so a failed start must do it here.
    delete engine;
    emit model_.errorSent(NOT_MADE + failure.message());
    return;
  }
  // Reserved until `finish`, as the file may not exist yet when a second excerpt of the same clip
  // looks for a name.
  inProgress_ << path;
  emit model_.messageSent("Making a support excerpt of " + clip.name() + "…");
}

QString SupportExcerpts::freePath(const QString& folder, const QString& source) const {
  const QFileInfo file(source);
  const QString stem = folder + '/' + file.completeBaseName() + "_support_excerpt";
  const QString extension = '.' + file.suffix().toUpper();
  QString path = stem + extension;
  // A001.mov gives A001_support_excerpt.MOV, then A001_support_excerpt_2.MOV while the first name
  // is taken.
  for (int number = 2; entryExists(path) || inProgress_.contains(path); ++number) {
    path = stem + '_' + QString::number(number) + extension;
  }
  return path;
}

void SupportExcerpts::finish(const QString& source, const QString& path, const EngineExit& exit) {
  inProgress_.remove(path);
  if (!exit.succeeded()) {
    emit model_.errorSent(NOT_MADE + friendlyFailure(exit.errors, FailedStep::Intake, {source, path}));
    return;
  }
  emit model_.messageSent("Support excerpt saved: " + QFileInfo(path).fileName());
  revealInFolder(path);
}

}  // namespace velmora
