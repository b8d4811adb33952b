// What the back end costs the main thread with 10,000 clips in a tab, the snapshot that follows included.
// The aims: under 2 ms for a progress line or a tick, and under 100 ms for an action or a size plan.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <random>

#include "backend/backend.h"
#include "backend/job_outcome.h"
#include "backend/services.h"
#include "backend/snapshot.h"
#include "model/ids.h"
#include "platform/file.h"

namespace velmora {
namespace {

constexpr int CLIPS = 10'000;

// Probed and with thumbnails, as a tab is after some time: the most to store and to search through.
ClipList probedClips() {
  std::mt19937 random;
  std::uniform_real_distribution<> spread(0.8, 1.2);
  ClipList clips;
  for (int i = 0; i < CLIPS; ++i) {
    QMap<QString, double> figures;
    for (const QString& level : FIT_LEVELS)
      figures[level] = std::round(TYPICAL_RATIO[level] * spread(random) * 1e4) / 1e4;
    const QString identity =
        QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256).toHex();
    clips << makeClip({.selected = true,
                       .bytes = qint64(1e9 * spread(random)),
                       .frames = 250,
                       .id = newId(),
                       .source = QString("/media/card/DCIM/100NCZR/A001_C%1.NEV").arg(i),
                       .identity = identity,
                       .codec = CODEC_NRAW,
                       .width = 6048,
                       .height = 3402,
                       .probe = {figures, figures, figures, figures, figures, figures, figures},
                       .thumb = "/home/user/.local/share/Velmora/Thumbnails/" + identity.first(40)});
  }
  return clips;
}

// A state folder that holds such a tab.
struct FullSession {
  FullSession() {
    SessionStore(folder.filePath("session.sqlite"))
        .save({.tabs = {{.id = newId(), .destination = folder.path(), .items = probedClips()}},
               .settings = {.restore = true}});
  }

  QTemporaryDir folder;
  BackendOptions options{.stateDir = folder.path(), .engine = "/bin/true"};
};

void progressLine(benchmark::State& state) {
  const FullSession stored;
  Services services(stored.options);
  Session& session = services.session;
  Clip& last = session.currentTab().items.last();
  editClip(last, [&](ClipItem& clip) {
    clip.source = stored.folder.filePath("A.NEV");
    const FileKey key = File::createNew(clip.source).key();
    clip.bytes = key.size;
    clip.mtimeNs = key.mtimeNs;
  });
  const ClipJob job(last, {.destination = stored.folder.path(), .stateDir = stored.folder.path()});
  recordLaunch(session, job);

  ProgressMeter meter;
  TamberState shown;
  for (auto _ : state) {
    recordProgress(
        session, job,
        *meter.read(R"({"frames":30,"total":250,"elapsed_seconds":1.00,"output_bytes_so_far":9})"));
    shown = takeSnapshot(services);
  }
}

void tick(benchmark::State& state) {
  const FullSession stored;
  Backend backend(stored.options);
  for (auto _ : state) {
    backend.tick();
    benchmark::DoNotOptimize(backend.snapshot());
  }
}

// The time is that of one action. They take turns, so that each has something to change.
void actions(benchmark::State& state, const QList<QVariantMap>& turns) {
  const FullSession stored;
  Backend backend(stored.options);
  TamberState shown;
  qsizetype turn = 0;
  for (auto _ : state) {
    backend.command(turns[turn++ % turns.size()]);
    shown = backend.snapshot();
  }
}

// What the store's own thread takes to follow a change to one clip: a crash within that time loses the
// change.
void saveInBackground(benchmark::State& state) {
  const FullSession stored;
  Store store(stored.folder.filePath("session.sqlite"));
  SessionEncoder encoder;
  SessionData next = readSession(store), written;
  store.save(encoder.changes(written, next), {});
  for (auto _ : state) {
    written = next;
    editClip(next.tabs[0].items[0], [](ClipItem& clip) { clip.selected = !clip.selected; });
    store.save(encoder.changes(written, next), {});
  }
}

QVariantMap levelForAll(const char* level) {
  return {{"action", "profile"}, {"profile", level}, {"all", true}};
}
QVariantMap only(const char* action) { return {{"action", action}, {"name", "Queue"}}; }
QVariantMap fitInto(const char* target) { return {{"action", "fit"}, {"fit", target}}; }

BENCHMARK(progressLine);
BENCHMARK(tick);
BENCHMARK(saveInBackground);
BENCHMARK_CAPTURE(actions, level, {levelForAll("max"), levelForAll("fine")});
BENCHMARK_CAPTURE(actions, selection, {only("deselect_all"), only("select_pending")});
BENCHMARK_CAPTURE(actions, clear_and_load, {only("clear"), only("load")});
BENCHMARK_CAPTURE(actions, saved_queue, {only("session_save"), only("session_load")});
BENCHMARK_CAPTURE(actions, size_plan, {fitInto("4t"), fitInto("8t")});

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  const QCoreApplication application(argc, argv);
  // A back end empties the temporary folders, which a running Velmora may be using.
  const QTemporaryDir temporary;
  qputenv("TMPDIR", temporary.path().toLocal8Bit());
  benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
}
