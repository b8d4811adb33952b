/*
 * Turns the engine's JSON report on a clip into plain text. verificationText reads and parses the
 * file, describe lays out the heading, sizes and settings, and checks gathers the sentences on
 * what the report vouches for. Fields that the text can't do without are read with at, which
 * throws when they are missing; the yes-or-no fields default to false, so silence is not taken for
 * success. JSON errors from any depth reach verificationText, which turns them into one message.
 */
#include "intake/verification_text.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <nlohmann/json.hpp>

#include "intake/report_common.h"
#include "model/formats.h"
#include "platform/backend_error.h"

namespace velmora {
namespace {

using nlohmann::json;

// A missing key gives an empty text, but a key with a value of another type, null included,
// throws.
QString textAt(const json& object, const char* key) { return QString::fromStdString(object.value(key, "")); }

QString exactSize(qint64 bytes) {
  return QString("%1 (%2 bytes)").arg(size(bytes), QLocale(QLocale::English).toString(bytes));
}

QString framesLine(const json& report, const ClipItem& clip) {
  const qint64 frames = report.at("frames");
  if (frames != clip.frames) {
    return QString("WARNING: %1 of %2 frames were written.").arg(frames).arg(clip.frames);
  }
  return QString("The new file has all of the original’s frames (%1).").arg(frames);
}

QString pictureLine(const json& report) {
  const QString mode = textAt(report, "mode"), verifyMode = textAt(report, "verify_mode");
  if (mode == "rewrap") return "The pictures were not compressed again: only the file type’s labels changed.";
  // A resized frame is checked whole or not at all.
  QString share = checkedShare(verifyMode);
  // "1 part in 8" becomes "1 frame in 8" here, and "1 part in 8 of every frame" below.
  if (mode.startsWith("resize")) {
    share.replace("part", "frame");
  } else {
    share += " of every frame";
  }
  return QString("After encoding, %1 was decoded again and matched what was meant to be written.").arg(share);
}

QString trackLine(const json& track) {
  static const QMap<QString, QString> KINDS = {{"soun", "The sound"}, {"tmcd", "The timecode"}};
  const QString handler = textAt(track, "handler");
  const QString kind = KINDS.value(handler, "The “" + handler + "” track");
  return track.value("payload_identical", false) ? kind + " was copied unchanged."
                                                 : "WARNING: " + kind + " is not reported as unchanged.";
}

QString guardLine(const json& fidelity) {
  // The key was there but held no object, null for instance; without the key, checks adds no line
  // at all.
  if (!fidelity.is_object()) return "The detail guard did not measure this clip.";
  if (!fidelity.value("checked", false)) return "The detail guard was off.";
  const int steps = fidelity.value("steps_finer", 0);
  const QString moved =
      "The detail guard chose a setting " + counted(steps, "step") + " finer than the level’s own";
  if (fidelity.value("passed", false)) {
    return steps > 0 ? moved + ", which kept fine detail in the sample frames."
                     : "The detail guard found fine detail kept in the sample frames.";
  }
  // Both beginnings run into the same ending, so each must stop where "the sample frames still
  // lost" can follow.
  return (steps > 0 ? moved + ", but" : "The detail guard found that") +
         " the sample frames still lost some fine detail. Review the pictures.";
}

QStringList checks(const json& report, const ClipItem& clip) {
  QStringList lines = {report.value("source_stat_unchanged", false)
                           ? "The original was only read, and did not change meanwhile."
                           : "WARNING: The original is not reported as unchanged.",
                       framesLine(report, clip), pictureLine(report)};
  for (const json& track : report.value("tracks", json::array())) {
    // The video track is left to the lines about frames and pictures, which are already in the
    // list.
    if (textAt(track, "handler") != "vide") lines << trackLine(track);
  }
  // Unlike the checks above, this one says nothing when the flag is absent or false.
  if (report.value("opaque_per_frame_metadata_preserved_except_lengths", false)) {
    lines << "The camera’s data for each frame was carried over.";
  }
  if (report.contains("fidelity")) lines << guardLine(report["fidelity"]);
  return lines;
}

QString describe(const json& report, const ClipItem& clip) {
  const qint64 sourceBytes = report.at("source_bytes"), outputBytes = report.at("output_bytes");
  QString settings = settingsText(clip);
  if (report.contains("qp")) {
    settings += QString(" (Q%1 R%2)").arg(report.value("qp", 0)).arg(report.value("rp", 0));
  }

  // In the last entry the first dash comes from the prefix and the others from the separator, so
  // each check gets one. The list is never empty: it starts with three lines.
  const QStringList lines = {
      "Velmora verification report",
      clip.name(),
      "",
      "Original:  " + textAt(report, "source"),
      "           " + exactSize(sourceBytes),
      "New file:  " + textAt(report, "output"),
      "           " + exactSize(outputBytes) + ", " + savingText(sourceBytes, outputBytes),
      "Settings:  " + settings,
      "Time:      " + clockText(report.value("elapsed_seconds", 0.0)),
      "",
      "What was checked when the file was made",
      "- " + checks(report, clip).join("\n- ")};
  return lines.join('\n') + '\n';
}

}  // namespace

QString verificationText(const ClipItem& clip) {
  QFile file(clip.report.value_or(QString()));
  // Without a report the file has an empty name, and the first test keeps it from being opened.
  if (!clip.report || !file.open(QIODevice::ReadOnly)) {
    throw BackendError("The engine’s report on " + clip.name() + " is no longer there.");
  }
  try {
    return describe(json::parse(file.readAll().toStdString()), clip);
  } catch (const json::exception&) {
    throw BackendError("The engine’s report on " + clip.name() + " can’t be read.");
  }
}

void writeVerificationText(const ClipItem& clip, const QString& path) {
  // The whole text exists before saving begins, so an unreadable report leaves the file at this
  // path as it was.
  saveReport(path, verificationText(clip).toUtf8());
}

}  // namespace velmora
