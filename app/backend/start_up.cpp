#include "backend/start_up.h"

#include <QSet>
#include <algorithm>

#include "backend/clip_edits.h"
#include "backend/job_outcome.h"
#include "jobs/job_report.h"
#include "jobs/partial_output.h"
#include "jobs/preflight.h"
#include "platform/backend_error.h"
#include "platform/file.h"
#include "platform/locations.h"

namespace velmora {
namespace {

template <typename Row>
void keepIfListed(QString& id, const QList<Row>& catalogue, const QString& fallback) {
  if (!findById(catalogue, id)) id = fallback;
}

void keepIfValid(QString& destination, const QString& fallback) {
  if (!validDestination(destination)) destination = fallback;
}

QString startingLevel(QString stored) {
  keepIfListed(stored, PROFILE_SPECS, DEFAULT_LEVEL);
  return stored == PROXY_LEVEL ? "compact" : stored;
}

// An older version let tabs share ids. A job would then settle another tab's clip, and its own never end.
void separateClipIds(std::vector<TabRecord>& tabs) {
  QSet<QString> ids;
  for (TabRecord& tab : tabs) {
    const qsizetype expected = ids.size() + tab.items.size();
    for (const Clip& clip : std::as_const(tab.items)) ids << clip->id;
    if (ids.size() < expected) giveNewIds(tab.items);
  }
}

// The engine may have finished a clip that the last run did not live to record. Its report says so, and its
// output must still be there as the report describes it.
void settleFinishedJob(Session& session, const JobFiles& files) {
  const Clip clip = session.firstClip(isEncoding);
  if (!clip || clip->output != files.output) return;
  try {
    const JobReport report = verifiedReport(files.report, clip->frames);
    const std::optional<FileKey> output = fileKey(files.output);
    if (output && output->size == report.outputBytes) recordDone(session, *clip, files, report);
  } catch (const BackendError&) {
  }
}

int recoverClips(std::vector<TabRecord>& tabs) {
  int recovered = 0;
  for (TabRecord& tab : tabs) {
    editClips(tab.items, isEncoding, [&](ClipItem& clip) {
      clip.status = ClipStatus::Interrupted;
      clip.selected = true;
      clip.note =
          "Velmora closed while this clip was compressing. It restarts from the beginning; finished files "
          "are kept.";
      ++recovered;
    });
  }
  return recovered;
}

void reportUnfinishedCopies(Session& session) {
  for (const TabRecord& tab : session.data.tabs) {
    if (tab.copyState != CopyState::Copying) continue;
    session.copyErrors[tab.id] = "Velmora closed before the checked copies of “" + tab.name +
                                 "” were finished. Keep the originals until that batch has run again.";
  }
}

// The last run's clips become the previous queue.
void startAfresh(SessionData& data, const QString& level) {
  ClipList clips;
  for (const TabRecord& tab : data.tabs) clips += tab.items;
  if (!clips.isEmpty()) data.previousQueue = clips;
  data.tabs = {newTab("Batch 1", level, data.tabs.front().destination)};
}

// No test render outlives the run that made it.
void forgetTests(ClipList& clips) {
  const auto underWay = [](const ClipItem& clip) {
    return clip.test.state != TestState::None && clip.test.state != TestState::Failed;
  };
  editClips(clips, underWay, [](ClipItem& clip) { clip.test.state = TestState::None; });
}

void checkWatchPreset(WatchPreset& preset, const QString& fallbackDestination) {
  keepIfListed(preset.profile, VISIBLE_PROFILES, DEFAULT_LEVEL);
  keepIfListed(preset.resolution, MENU_RESOLUTIONS, SAME);
  keepIfListed(preset.format, FORMATS, SAME);
  keepIfValid(preset.destination, fallbackDestination);
}

}  // namespace

int resumeSession(Session& session) {
  SessionData& data = session.data;
  Settings& settings = data.settings;
  keepIfListed(settings.verifyMode, VERIFY_MODES, DEFAULT_VERIFY_MODE);
  const QString level = startingLevel(settings.profile);
  QString destination = settings.destination;
  keepIfValid(destination, defaultDestination());

  if (data.tabs.empty()) {
    data.tabs = {newTab("Batch 1", level, destination)};
    data.tabs.front().items = session.store().singleQueue();
  }
  separateClipIds(data.tabs);
  const QString& stateDir = session.options().stateDir;
  const std::optional<RunningJob> abandoned = abandonedJob(stateDir);
  const bool crashed = session.firstClip(isEncoding) != nullptr;
  if (abandoned) {
    setAsidePartialOutput(abandoned->files);
    settleFinishedJob(session, abandoned->files);
  }
  const int recovered = recoverClips(data.tabs);
  reportUnfinishedCopies(session);
  if (!crashed && session.copyErrors.isEmpty() && !settings.restore) startAfresh(data, level);
  const bool workLeft = session.firstClip([](const ClipItem& clip) { return clip.stillToDo(); }) != nullptr;
  session.message =
      crashed && workLeft
          ? "Your last batch was interrupted. Finished clips are kept; press Compress to finish the rest."
          : "Add Nikon ZR RAW footage. Originals always stay untouched.";

  data.current = std::clamp<qint64>(data.current, 0, std::ssize(data.tabs) - 1);
  for (TabRecord& tab : data.tabs) {
    keepIfValid(tab.destination, destination);
    forgetTests(tab.items);
  }
  checkWatchPreset(settings.watchPreset, destination);
  if (TabRecord* tab = session.findWatchTab()) {
    applyWatchPreset(*tab, settings.watchPreset, session.store().history());
  }
  if (!abandoned) {
    session.persist();
    return recovered;
  }
  // Only once the store knows what became of the job does its note go, and with it the name that it held.
  // Until then it is kept as a job that has just ended is, and each start settles the job again.
  session.unsavedJob = abandoned;
  session.recordUnsavedJob();
  return recovered;
}

}  // namespace velmora
