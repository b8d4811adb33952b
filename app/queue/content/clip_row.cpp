/*
 * Builds everything that one row of the clip list shows from the clip and the snapshot around it.
 * clipRow() fills the fields by way of small helpers, each of which settles one text, colour or
 * label, and takes the progress and result meters from clip_meter. The helpers hold no state and
 * change nothing, so a row can be rebuilt at any time. Facts about the whole queue, such as
 * whether it runs or is paused, come from the snapshot and not from the clip.
 */
#include "queue/content/clip_row.h"

#include <cmath>

#include "model/formats.h"
#include "model/job_rules.h"
#include "shell/palette.h"

namespace velmora {
namespace {

constexpr qint64 NARROWEST_6K = 5000, NARROWEST_4K = 3600;

// Depends on the wording of the note, with its capital letter. If the text that fills the note
// changes, the "Will recompress" status and the note in the row both disappear.
bool willRecompress(const ClipItem& clip) { return clip.note.startsWith(u"Recompression"); }

QString pictureSize(const ClipItem& clip) { return QString("%1 × %2").arg(clip.width).arg(clip.height); }

QString statusText(const ClipItem& clip) {
  // Has no default, so that a compiler can warn when a status is added. Ready leaves the switch
  // because its text also depends on the note.
  switch (clip.status) {
    case ClipStatus::Ready: break;
    case ClipStatus::Previous: return "Compressed before";
    case ClipStatus::Encoding: return "Compressing";
    case ClipStatus::Done: return "Finished";
    case ClipStatus::Failed: return "Failed";
    case ClipStatus::Cancelled: return "Stopped";
    case ClipStatus::Interrupted: return "Interrupted";
  }
  return willRecompress(clip) ? "Will recompress" : "Ready";
}

QColor statusColor(const ClipItem& clip) {
  switch (clip.status) {
    case ClipStatus::Ready: return PrintPalette::dim;
    case ClipStatus::Previous: return PrintPalette::blue;
    case ClipStatus::Encoding: return PrintPalette::accent;
    case ClipStatus::Done: return PrintPalette::mint;
    // Failed, cancelled and interrupted clips share this colour, and so would any status added
    // later.
    default: return PrintPalette::warning;
  }
}

QString clipMeta(const SizeEstimate& sizes, const ClipItem& clip) {
  // An estimate is shown only for a clip that has not begun. Failed and cancelled clips do not
  // count as begun, so theirs comes back; an interrupted one shows just its source size.
  const bool begun = clip.status == ClipStatus::Encoding || clip.status == ClipStatus::Done ||
                     clip.status == ClipStatus::Interrupted;
  QString weight = size(clip.bytes);
  if (!begun && clip.profile != ORIGINAL_LEVEL)
    weight += " → about " + size(sizes.expected(clip, clip.profile).bytes);
  // Whole rates lose their decimals: 25 gives "25", while 23.976 gives "23.98".
  const QString rate = QString::number(clip.fps, 'f', clip.fps == std::floor(clip.fps) ? 0 : 2);
  return QStringList{weight, counted(clip.frames, "frame") + " at " + rate + " fps", pictureSize(clip)}.join(
      "     ");
}

// The limits are lower bounds: 5000 and up is 6K, 3600 to 4999 is 4K, and 3000 reads "3000 wide".
QString widthLabel(qint64 width) {
  if (width >= NARROWEST_6K) return "6K";
  return width >= NARROWEST_4K ? "4K" : QString::number(width) + " wide";
}

BecomesPill becomesPill(const ClipItem& clip) {
  // Resolution and file type are settled separately and may both change. The first picks the base
  // text, the second is appended, as in "6K → 4K · → R3D NE". Either one marks the pill as a
  // change.
  BecomesPill pill = downscaled(clip)
                         ? BecomesPill{"6K → 4K", "Becomes 4K (4032 × 2268), still RAW", true}
                         : BecomesPill{widthLabel(clip.width) + " as shot",
                                       "Keeps its camera resolution (" + pictureSize(clip) + ')'};
  if (const QString format = formatChange(clip); !format.isEmpty()) {
    const QString type = format == FORMAT_R3D ? "R3D NE" : "N-RAW";
    pill.text += " · → " + type;
    pill.tip += ". Converted to " + type + ", the way the camera records it.";
    pill.changes = true;
  }
  return pill;
}

QString normalBadge(const ClipItem& clip) {
  if (!recordedAtNormal(clip)) return {};
  return isHeavyLevel(clip.profile) ? "NORMAL · USE STUDIO" : "NORMAL";
}

// A run that failed or was stopped leaves at most an .incomplete file, whose name the clip still holds.
QString compressedFile(const ClipItem& clip) {
  const bool ended = clip.status == ClipStatus::Failed || clip.status == ClipStatus::Cancelled ||
                     clip.status == ClipStatus::Interrupted;
  return ended ? QString() : clip.output;
}

QString testLabel(const ClipItem& clip) {
  // Proxies and rewraps get no test label, whatever their test state.
  if (clip.proxyOf || isRewrap(clip)) return {};
  return clip.test.state == TestState::Running ? "Testing" : "Test";
}

}  // namespace

ClipRowContent clipRow(const QueueFacts& facts, const ClipItem& clip) {
  // Null when the clip's level is not among the profiles of the snapshot; the code then stays
  // empty.
  const QualityChoice* level = findById(facts.state.profiles, clip.profile);
  // Here comparable only asks for an output name, whereas the result meter also looks for the file
  // on disk. Removing is barred for every row while the queue runs, not just for the clip being
  // encoded. A note appears only for a clip that needs a retry or will be recompressed.
  return {.id = clip.id,
          .source = clip.source,
          .output = compressedFile(clip),
          .selected = clip.selected,
          .encoding = clip.status == ClipStatus::Encoding,
          .thumb = clip.thumb.value_or(QString()),
          .thumbLog = clip.thumbLog ? cameraLogName(*clip.thumbLog) : QString(),
          .name = clip.name(),
          .selectName = "Select " + clip.name(),
          .moreName = "More for " + clip.name(),
          .codec = codecBadge(clip.codec),
          .normalBadge = normalBadge(clip),
          .normalTooHeavy = isHeavyLevel(clip.profile),
          .proxy = clip.proxyOf.has_value(),
          .meta = clipMeta(facts.sizes, clip),
          .becomes = offersResolutions(facts.state) && !clip.proxyOf ? becomesPill(clip) : BecomesPill(),
          .levelCode = level ? level->code : QString(),
          .levelTitle = facts.qualityName(clip.profile),
          .levelColor = PrintPalette::level(clip.profile),
          .testLabel = testLabel(clip),
          .status = statusText(clip),
          .statusColor = statusColor(clip),
          .comparable = clip.previous() && !clip.output.isEmpty() && clip.profile != ORIGINAL_LEVEL,
          .hasReport = clip.status == ClipStatus::Done && clip.report,
          .removable = !facts.running,
          .progress = progressMeter(clip, facts.state.paused),
          .result = resultMeter(clip),
          .note = clip.needsRetry() || willRecompress(clip) ? clip.note : QString()};
}

}  // namespace velmora
