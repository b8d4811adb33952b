// Every choice a user makes about an output: quality level, resolution, file type, checking and size target.
// Clips, tabs and the store name them by the ids given here.
#pragma once

#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

inline const QString DEFAULT_LEVEL = QStringLiteral("detail");
inline const QString ORIGINAL_LEVEL = QStringLiteral("original");  // changes the file type only
inline const QString PROXY_LEVEL = QStringLiteral("small");
inline const QString SAME = QStringLiteral("same");  // the resolution or file type that a clip was shot in
inline const QString FOURK_RESOLUTION = QStringLiteral("uhd");
inline const QString PROXY_RESOLUTION = QStringLiteral("hd");
inline const QString FORMAT_NEV = QStringLiteral("nev");
inline const QString FORMAT_R3D = QStringLiteral("r3d");
inline const QString CODEC_NRAW = QStringLiteral("NRAW");
inline const QString CODEC_R3D = QStringLiteral("NR3D");
inline const QString DEFAULT_VERIFY_MODE = QStringLiteral("every");
inline const QString FIT_OFF = QStringLiteral("off");
inline const QString FIT_FREE_SPACE = QStringLiteral("free");
inline const QString FIT_CUSTOM = QStringLiteral("custom");

// Made in every folder that outputs are saved to, and never removed.
inline const QString RESERVATION_FOLDER = QStringLiteral(".velmora-reservations");

// Names the behaviour of the engine. Changing it makes every earlier compression count as not done.
inline const QString ENGINE_REVISION =
    QStringLiteral("independent-fixed-20261016-v23-lumagrain20-camera-ladder");

// A quality level.
struct ProfileSpec {
  QString id;
  QString code;  // shown to the user and put into output names
  QString title;
  QString subtitle;
  int qp = -1, rp = -1;  // the engine's quantisation pair; -1 leaves the compression as it is
  QString weights;       // an engine weight table; empty for the default
  bool visible = false;
  double target = 0;    // how many times smaller the level aims to be; 0 for no aim
  bool camera = false;  // follows the camera's own bitrate ladder

  bool operator==(const ProfileSpec&) const = default;
};

struct ResolutionSpec {
  QString id;
  QString title;
  QString label;  // added to the names of resized outputs
  std::optional<QSize> size;
  bool menu = false;

  bool operator==(const ResolutionSpec&) const = default;
};

struct DescribedChoice {
  QString id, title, detail;

  bool operator==(const DescribedChoice&) const = default;
};
using FormatChoice = DescribedChoice;
using VerifyMode = DescribedChoice;

// A size target.
struct FitChoice {
  QString id, title;
  qint64 bytes = 0;  // 0 for the targets that name no fixed size

  bool operator==(const FitChoice&) const = default;
};

extern const QList<ProfileSpec> PROFILE_SPECS;
extern const QList<ProfileSpec> VISIBLE_PROFILES;
extern const QList<ResolutionSpec> RESOLUTIONS;
extern const QList<ResolutionSpec> MENU_RESOLUTIONS;
extern const QList<FormatChoice> FORMATS;
extern const QList<VerifyMode> VERIFY_MODES;
extern const QList<FitChoice> FIT_TARGETS;
// The levels that a size target may assign, finest first.
extern const QStringList FIT_LEVELS;

// Output size over source size, by level: at the same resolution, and for 6K brought to 4K.
extern const QMap<QString, double> TYPICAL_RATIO;
extern const QMap<QString, double> FOURK_TYPICAL;
// Turns a ratio measured at full size into that of 6K brought to 4K.
inline constexpr double FOURK_K = 0.34;
// A clip is resized only when it exceeds the chosen resolution by more than this factor.
inline constexpr double MIN_DOWNSCALE = 1.25;

// The row of a catalogue with that id, or null.
template <typename Row>
const Row* findById(const QList<Row>& catalogue, const QString& id) {
  for (const Row& row : catalogue) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// An unknown id gives the row "same".
const ResolutionSpec& resolutionSpec(const QString& id);

// The revision under which the history remembers a level or a history key.
QString profileRevision(const QString& key);

// The best estimate at hand of the ratio of 6K brought to 4K.
double fourKRatio(const QString& level, double sameSize, std::optional<double> fixed,
                  std::optional<double> fourk);

// Whether the path ends in .nev or .r3d, in any letter case.
bool hasRawExtension(const QString& path);

}  // namespace velmora
