/*
 * Holds the tables behind the choices of level, resolution, file type, checking and size target,
 * and the lookups that turn an id into a row, a revision string or a size estimate. The tables are
 * built in the order written here, and the two filtered lists copy rows out of a table above them,
 * so each has to stay below its source. Ids tie the tables together: the ratio maps and the list
 * of levels for size targets repeat those of the level table.
 */
#include "model/catalogues.h"

#include <algorithm>
#include <iterator>

namespace velmora {
namespace {

constexpr qint64 GB = 1'000'000'000;
constexpr double UNMEASURED_FOURK_FACTOR = 0.4;

// The member pointer itself serves as the predicate, so a row is copied when that bool is true.
// The catalogue's order is kept.
template <typename Row>
QList<Row> rowsWith(const QList<Row>& catalogue, bool Row::*flag) {
  QList<Row> rows;
  std::ranges::copy_if(catalogue, std::back_inserter(rows), flag);
  return rows;
}

}  // namespace

// clang-format off
const QList<ProfileSpec> PROFILE_SPECS = {
    {.id = "original", .code = "VL-FS", .title = "File type only",
     .subtitle = "No compression level. Converts N-RAW ↔ R3D NE to each format’s recording level and colour "
                 "calibration, at about the original’s file size."},
    {.id = "fine", .code = "VL-HQ", .title = "Master",
     .subtitle = "Extra quality for heavy grades. The camera's High bitrate ÷ 1.5, the closest to the camera file",
     .qp = 4, .rp = 8, .visible = true, .target = 1.5, .camera = true},
    {.id = "detail", .code = "VL-MQ", .title = "Studio",
     .subtitle = "The everyday choice. The camera's own N-RAW Normal bitrate",
     .qp = 5, .rp = 16, .visible = true, .target = 1.97, .camera = true},
    {.id = "balanced", .code = "VL-LQ", .title = "Balanced",
     .subtitle = "2.5× smaller. Clean at 100%, grain intact.",
     .qp = 5, .rp = 12, .target = 2.5},
    {.id = "compact", .code = "VL-ELQ", .title = "Edit",
     .subtitle = "Light enough for big edits. The camera's High bitrate ÷ 3",
     .qp = 5, .rp = 8, .visible = true, .target = 3.0, .camera = true},
    {.id = "max", .code = "VL-XLQ", .title = "Max",
     .subtitle = "The most savings. The camera's High bitrate ÷ 4",
     .qp = 6, .rp = 20, .visible = true, .target = 4.0, .camera = true},
    {.id = "small", .code = "Proxy", .title = "Proxy",
     .subtitle = "Small HD RAW proxy for offline editing.",
     .qp = 6, .rp = 8},
};
// clang-format on
const QList<ProfileSpec> VISIBLE_PROFILES = rowsWith(PROFILE_SPECS, &ProfileSpec::visible);

// "same" has to stay first, because resolutionSpec falls back to the first row. "hd" is left out
// of the menu but can still be looked up.
const QList<ResolutionSpec> RESOLUTIONS = {
    {"same", "As shot", "", std::nullopt, true},
    {"uhd", "4K from 6K", "4K", QSize(4032, 2268), true},
    {"hd", "HD 1920 × 1080", "HD", QSize(1920, 1080), false},
};
const QList<ResolutionSpec> MENU_RESOLUTIONS = rowsWith(RESOLUTIONS, &ResolutionSpec::menu);

const QList<FormatChoice> FORMATS = {
    {"same", "Keep", "Each clip keeps the file type it was shot in"},
    {"nev", "N-RAW", "Opens as a .NEV clip, N-Log workflow"},
    {"r3d", "R3D NE", "Opens as an .R3D clip in Resolve"},
};

const QList<VerifyMode> VERIFY_MODES = {
    {"full", "Maximum", "Double-checks every part of every frame. Slowest."},
    {"every", "Thorough (recommended)", "Double-checks a large sample of every frame. Very fast."},
    {"fast", "Fastest", "Spot-checks every frame as it’s written. Best for large batches."},
};

// Rows without a number keep bytes at 0.
const QList<FitChoice> FIT_TARGETS = {
    {"off", "Off"},
    {"256g", "256 GB", 256 * GB},
    {"500g", "500 GB", 500 * GB},
    {"1t", "1 TB", 1000 * GB},
    {"2t", "2 TB", 2000 * GB},
    {"4t", "4 TB", 4000 * GB},
    {"8t", "8 TB", 8000 * GB},
    {"free", "Free space on the Save to drive"},
    {"custom", "Custom size…"},
};
const QStringList FIT_LEVELS = {"fine", "detail", "compact", "max"};

// These are the reciprocals of the level targets, such as 1 / 2.5 = 0.4 for "balanced". "small"
// has no target and brings its own figure; "original" has no entry, so the reader's default
// applies.
const QMap<QString, double> TYPICAL_RATIO = {
    {"fine", 1 / 1.5},    {"detail", 1 / 1.97}, {"balanced", 0.4},
    {"compact", 1 / 3.0}, {"max", 0.25},        {"small", 1 / 4.2},
};
const QMap<QString, double> FOURK_TYPICAL = {
    {"fine", 0.307}, {"detail", 0.243}, {"balanced", 0.243}, {"compact", 0.153}, {"max", 0.115},
};

const ResolutionSpec& resolutionSpec(const QString& id) {
  const ResolutionSpec* spec = findById(RESOLUTIONS, id);
  return spec ? *spec : RESOLUTIONS.first();
}

// "balanced" gives the engine revision plus "-qp5-rp12-t2.5", "detail" ends in "-qp5-rp16-cam".
// Only a bare level id matches a row: a key such as "max@uhd" gets the engine revision alone.
QString profileRevision(const QString& key) {
  const ProfileSpec* level = findById(PROFILE_SPECS, key);
  if (!level) return ENGINE_REVISION;

  QString revision = ENGINE_REVISION + QString("-qp%1-rp%2").arg(level->qp).arg(level->rp);
  if (!level->weights.isEmpty()) revision += "-w";
  // The target of a camera level stays out of the string, so changing that number alone leaves its
  // revision as it was.
  if (level->camera) return revision + "-cam";
  return level->target > 0 ? revision + "-t" + QString::number(level->target) : revision;
}

double fourKRatio(const QString& level, double sameSize, std::optional<double> fixed,
                  std::optional<double> fourk) {
  // An empty optional compares as less than 0.0, so a missing figure and a zero one both fall
  // through to the next estimate. A fixed ratio of 0.5 gives 0.5 × 0.34 = 0.17.
  if (fourk > 0.0) return *fourk;
  if (fixed > 0.0) return *fixed * FOURK_K;
  return FOURK_TYPICAL.value(level, sameSize * UNMEASURED_FOURK_FACTOR);
}

bool hasRawExtension(const QString& path) {
  return path.endsWith(u".nev", Qt::CaseInsensitive) || path.endsWith(u".r3d", Qt::CaseInsensitive);
}

}  // namespace velmora
