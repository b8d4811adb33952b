// One clip of a batch: its source, what is to be made of it, and how far that has come.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

#include "model/camera_log.h"
#include "model/catalogues.h"

namespace velmora {

enum class ClipStatus {
  Ready,
  Previous,  // the history already holds an output made with these settings
  Encoding,
  Done,
  Failed,
  Cancelled,
  Interrupted,  // the application ended while the clip was being compressed
};

enum class ClipOrigin { Manual, Watch };

// A number for each level id. Absent until a probe has reported it.
using LevelFigures = std::optional<QMap<QString, double>>;
std::optional<double> figureAt(const LevelFigures& figures, const QString& level);

// What the engine measured on sample frames. Ratios are output size over source size.
struct ProbeFigures {
  LevelFigures ratios;
  LevelFigures guarded;     // the ratios once the detail guard has stepped finer
  LevelFigures guardSteps;  // how many steps that took
  LevelFigures fourk;       // the ratios of 6K brought to 4K
  LevelFigures fixed;       // the ratios at full size with the setting that 4K outputs use
  LevelFigures targets;     // how many times smaller each level aims to be
  LevelFigures mbps;
  std::optional<bool> normalSource;  // recorded at the camera's Normal bitrate
  // Each ends the probing for something that the engine did not report.
  bool failed = false, fixedTried = false, guardTried = false;

  bool operator==(const ProbeFigures&) const = default;
};

enum class TestState { None, Queued, Running, Ready, Failed };

// A few frames compressed for the compare window.
struct TestRender {
  TestState state = TestState::None;
  std::optional<qint64> frame;  // the frame asked for
  std::optional<qint64> start;  // the frame of the clip that the output begins with
  std::optional<QString> output;
  std::optional<QString> note;                         // why it failed
  std::optional<QString> profile, format, resolution;  // what it was made with
  std::optional<QString> key;                          // the history key of those settings

  bool operator==(const TestRender&) const = default;
};

struct ClipItem {
  // What a snapshot reads of every clip comes first, to share a cache line.
  ClipStatus status = ClipStatus::Ready;
  bool selected = false;  // takes part in the next batch
  bool fit = false;       // a size target chose the level
  qint64 bytes = 0;       // of the source
  qint64 frames = 0;
  qint64 outputBytes = 0;
  double progress = 0;  // 0 to 1
  TestRender test;

  QString id;
  QString source;
  QString identity;  // a digest of the content; the key of the history
  qint64 mtimeNs = 0;
  QString subdir;  // the source's folder below the folder that was added
  ClipOrigin origin = ClipOrigin::Manual;
  QString codec;
  qint64 width = 0, height = 0;
  double duration = 0;  // seconds
  double fps = 0;

  QString profile = DEFAULT_LEVEL;
  QString resolution = SAME;
  QString format = SAME;
  std::optional<QString> proxyOf;  // on an HD proxy job, the id of the clip that it was made from

  double elapsed = 0;  // seconds
  QString note;
  QString output;
  std::optional<double> saving;   // per cent
  std::optional<QString> report;  // the engine's report file
  std::optional<qint64> liveBytes;
  std::optional<double> fpsNow;
  std::optional<bool> resized;
  std::optional<QString> verification;  // the verification mode that the job ran with

  ProbeFigures probe;
  std::optional<QString> thumb;  // the path of the thumbnails without ".small.jpg" or ".large.jpg"
  std::optional<CameraLog> thumbLog;
  bool thumbFailed = false;

  QByteArray unknownKeys;  // a JSON object of what another version stored, kept for it

  // The file name of the source.
  QString name() const;
  // Compressed, now or in an earlier session.
  bool previous() const { return status == ClipStatus::Previous || status == ClipStatus::Done; }
  // Its last job did not come to a good end.
  bool needsRetry() const {
    return status == ClipStatus::Failed || status == ClipStatus::Cancelled ||
           status == ClipStatus::Interrupted;
  }
  bool pending() const { return status == ClipStatus::Ready || needsRetry(); }
  bool stillToDo() const { return selected && pending(); }

  bool operator==(const ClipItem&) const = default;
};

// Clips are shared between tabs, snapshots and threads, and never change in place. So a list is cheap to
// copy, and a clip at the same address in two snapshots is unchanged. Never null inside a list.
using Clip = std::shared_ptr<const ClipItem>;
using ClipList = QList<Clip>;

inline Clip makeClip(ClipItem item) { return std::make_shared<const ClipItem>(std::move(item)); }

// Replaces `clip` by a copy that `change` has edited.
template <typename Change>
void editClip(Clip& clip, Change change) {
  auto copy = std::make_shared<ClipItem>(*clip);
  change(*copy);
  clip = std::move(copy);
}

}  // namespace velmora
