/*
 * Presents the LUT store as rows for the settings sheet and passes the user's choices back to it.
 * A row number is a position in ROWS, so rows(), choose() and remove() agree on it as long as they
 * share that array. The store's changed() is forwarded, which refreshes the rows after an install
 * or a removal.
 */
#include "looks/lut_settings.h"

#include <array>

#include "shell/codec_badge.h"
#include "shell/file_dialog.h"

namespace velmora {
namespace {

struct Row {
  CameraLog log;
  const char* codec;
  const char* format;
  const char* detail;
  const char* page;  // where the camera maker offers the LUT
};

// The order here is the order on screen. `codec` also selects the badge, and `format` goes into
// the file dialog's title.
constexpr std::array ROWS{
    Row{CameraLog::Log3G10, "NR3D", "R3D NE",
        "RED IPP2 · RWG / Log3G10 to Rec.709 (the ZR’s built-in REC.709 view is MEDIUM_CONTRAST, R_2_Medium)",
        "https://www.red.com/download/ipp2-output-presets"},
    Row{CameraLog::NLog, "NRAW", "N-RAW", "Nikon N-Log LUT · N-Log_BT2020_to_REC709_BT1886_size_33",
        "https://downloadcenter.nikonimglib.com/"},
};

}  // namespace

LUTSettings::LUTSettings(LUTStore& store) : store_(store) {
  connect(&store, &LUTStore::changed, this, &LUTSettings::changed);
}

QVariantList LUTSettings::rows() const {
  QVariantList rows;
  for (const Row& row : ROWS) {
    const QString name = store_.name(row.log);
    const bool installed = !name.isEmpty();
    rows << QVariantMap{{"codec", row.codec},
                        {"badge", QVariant::fromValue(codecBadge(row.codec))},
                        {"title", installed ? name : "Built-in conversion (no LUT added)"},
                        {"detail", row.detail},
                        {"page", row.page},
                        {"installed", installed},
                        {"chooseText", installed ? "Replace…" : "Choose…"}};
  }
  return rows;
}

void LUTSettings::choose(int row) {
  const QString title = QString("Choose the official %1 Rec.709 LUT").arg(ROWS.at(row).format);
  askForFiles({.kind = FileQuestion::File, .title = title, .filter = "3D LUTs (*.cube *.CUBE)"}, this,
              [this, row](const QStringList& paths) {
                // A successful install returns nothing, which clears the previous problem.
                problem_ = store_.install(paths.first(), ROWS.at(row).log).value_or("");
                // Needed although the store's signal is forwarded: a failed install emits nothing
                // there, and a successful one emits before problem_ has been cleared.
                emit changed();
              });
}

void LUTSettings::remove(int row) { store_.remove(ROWS.at(row).log); }

}  // namespace velmora
