/*
 * Turns a Comparison into the words around the two pictures: titles, side labels, size lines,
 * statistics and the footnote. The texts are built on request from the borrowed comparison, which
 * must therefore outlive the object, and from the choices taken from it at construction. Lines
 * about a decoded pair first check the stage or the figures they need and come out empty
 * otherwise. A reference clip changes much of the wording, because the left side then shows that
 * clip and not this one's original.
 */
#include "compare/state/compare_texts.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "model/formats.h"
#include "model/job_rules.h"

namespace velmora {
namespace {

const QString DOT = QStringLiteral(" · ");

QString gridText(QSize grid) {
  return sizeName(grid.width()) + QString::asprintf(" %d×%d", grid.width(), grid.height());
}

QString sizeChange(qint64 from, qint64 to) { return size(from) + " → " + size(to); }

double ratio(FrameBytes bytes) { return double(bytes.a) / double(bytes.b); }

// Callers make sure that `a` is above 0, since it is the divisor. From 100 to 40 bytes gives 60,
// "60% smaller"; from 100 to 125 gives -25, and the sign turns into the word "larger".
QString percentSaved(FrameBytes bytes) {
  const double saved = (1 - double(bytes.b) / double(bytes.a)) * 100;
  return QString::asprintf(saved >= 0 ? "%.0f%% smaller" : "%.0f%% larger", std::abs(saved));
}

// The larger count is put on top in both directions, so the factor never drops below 1: 100 to 40
// is "2.5× smaller" and 40 to 100 is "2.5× larger". `b` must be at least 1, which compareLabel()
// checks before it calls.
QString timesSmaller(FrameBytes bytes) {
  if (bytes.a < 1) return {};
  return bytes.a >= bytes.b ? QString::asprintf(" (%.1f× smaller)", ratio(bytes))
                            : QString::asprintf(" (%.1f× larger)", 1 / ratio(bytes));
}

QString clippedText(double percent) {
  if (percent <= 0) return "none";
  // A tiny share gets words of its own, because 0.004 would otherwise print as "0.00%" and look
  // like none.
  return percent < 0.01 ? "under 0.01%" : QString::asprintf("%.2f%%", percent);
}

QString unlinkedNames(const RightPicture& right) {
  QStringList names;
  if (right.stops) names << "ISO";
  if (right.temp) names << "temperature";
  if (right.tint) names << "tint";
  if (right.framing) names << "framing";
  return names.join(", ");
}

}  // namespace

Kind originalKind(const ClipItem& clip) { return {sourceFormat(clip), "camera original"}; }

QString formatTitle(const QString& format) { return format == FORMAT_R3D ? "R3D NE" : "N-RAW"; }

QString sizeName(qint64 width) {
  // The limits are lower bounds, tested from the largest down, so nearby widths share a name: 3840
  // is "4K", 1920 is "HD", and 1280 falls through to its own number.
  if (width >= 5800) return "6K";
  if (width >= 3800) return "4K";
  return width >= 1900 ? "HD" : QString::number(width);
}

QString savedText(FrameBytes bytes) {
  if (bytes.a < 1 || bytes.b < 1) return {};
  // The factor is left out when the file grew, since it would be below 1: 100 to 125 bytes reads
  // just "25% larger".
  return percentSaved(bytes) + (bytes.a >= bytes.b ? QString::asprintf(" (%.1f×)", ratio(bytes)) : QString());
}

QString frameNumber(qint64 index) { return QLocale().toString(index + 1); }

QString timecode(int frame, double fps) {
  // The fractional rate is rounded so that the last field counts whole frames: at 23.976 the rate
  // is 24, and frame 100 becomes 00:00:04:04. The minimum of 1 keeps a rate of 0 from dividing by
  // zero.
  const long rate = std::max(std::lround(fps), 1L), seconds = frame / rate;
  return QString::asprintf("%02ld:%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60,
                           frame % rate);
}

QString CompareTexts::title() const {
  return "Compare with " + (now_.reference ? now_.reference->name() : "the original");
}

QString CompareTexts::details() const {
  // "File type only" is never offered in the level menus, but a clip can be queued at it.
  const QualityChoice* level = findById(now_.menus.profiles, clip_.profile);
  if (!level) level = findById(PROFILE_SPECS, clip_.profile);
  // A profile found in neither list drops the " at" part. The sizes appear only once there is an
  // export, because outputBytes describes that file.
  return clip_.name() + " · in the queue" + (level ? " at " + level->code + ' ' + level->title : QString()) +
         DOT + (choices_.hasExport() ? sizeChange(clip_.bytes, clip_.outputBytes) : "not compressed yet");
}

QString CompareTexts::sizeLine() const {
  const FrameBytes frame = now_.pictures.frameBytes.value_or(FrameBytes());
  // Both counts must be at least 1 here, as savedText() would come out empty and wholeClip()
  // divides by their ratio.
  if (!compareStage() || frame.a < 1 || frame.b < 1) return {};
  if (!now_.reference) {
    return "This frame: " + sizeChange(frame.a, frame.b) + ", " + savedText(frame) + DOT + wholeClip(frame);
  }
  const QString tested = choices_.converts() ? "as " + formatTitle(choices_.format()) : "test";
  // One arg() call with all the values replaces the markers in a single pass, so a clip name that
  // itself contains "%1" is left as it is. Chained calls would substitute into it.
  return QString("%1 frame: %2 · %3 %4: %5 (%6)")
      .arg(now_.reference->name(), size(frame.a), clip_.name(), tested, size(frame.b), savedText(frame));
}

QString CompareTexts::wholeClip(FrameBytes frame) const {
  // The finished export's size is quoted only while the choices being tested match the queue's
  // settings; for other choices it would describe a different file, so the frame's rate is used.
  if (choices_.hasExport() && choices_.queueSettings()) {
    return "whole clip: " + sizeChange(clip_.bytes, clip_.outputBytes) +
           (clip_.bytes > 0 ? ", " + percentSaved({clip_.bytes, clip_.outputBytes}) : QString());
  }
  // Assumes that the whole clip shrinks as this frame did: 10 GB with a frame going from 10 MB to
  // 4 MB has a ratio of 2.5 and gives about 4 GB. sizeLine() has already ruled out a ratio of 0.
  const auto estimate = qint64(double(clip_.bytes) / ratio(frame));
  return "whole clip at this rate: " + size(clip_.bytes) + " → about " + size(estimate);
}

QString CompareTexts::useLabel() const {
  // With nothing new to apply, the empty label returns before any parts are gathered. Past this
  // point the button names just the settings that differ from the clip's own, as in "Use 4K · R3D
  // NE for this clip".
  if (choices_.queueSettings() || choices_.changesNothing()) return {};
  QStringList parts;
  if (choices_.resolution() != clip_.resolution) parts << (choices_.resizes() ? "4K" : "as shot");
  if (choices_.format() != TestChoices::queueFormat(clip_)) parts << formatTitle(choices_.format());
  if (choices_.level() != clip_.profile) {
    const std::optional<QualityChoice> level = choices_.levelChoice();
    // Keeps the sentence whole when the level has no entry to take a title from: "Use it for this
    // clip".
    parts << (level ? level->title : "it");
  }
  return "Use " + parts.join(DOT) + " for this clip";
}

QString CompareTexts::levelCode() const { return choices_.levelChoice().value_or(QualityChoice()).code; }

Kind CompareTexts::leftKind() const { return originalKind(now_.reference ? *now_.reference : clip_); }

Kind CompareTexts::rightKind() const {
  QString word = "compressed " + levelCode();
  // A conversion replaces the first wording. At the original level nothing but the type changes,
  // so no code is added; at another level the code follows, as in "converted + VL-MQ", and a
  // resize then adds " · 4K".
  if (choices_.converts())
    word = choices_.level() == ORIGINAL_LEVEL ? "converted" : "converted + " + levelCode();
  return {choices_.format(), choices_.resizes() ? word + " · 4K" : word};
}

QString CompareTexts::originalLabel() const {
  if (now_.reference) {
    // The number is that of the reference's own frame, after leftFrame() has applied the offset
    // and limits, so it can differ from the number in compareLabel().
    return now_.reference->name() + " · frame " + frameNumber(now_.leftFrame(now_.comparedFrame()));
  }
  const ComparePictures& pair = now_.pictures;
  QStringList parts{clip_.name()};
  if (!pair.grids.empty()) parts << gridText(pair.grids[0]);
  if (pair.frameBytes) parts << "this frame " + size(pair.frameBytes->a);
  return parts.join(DOT);
}

QString CompareTexts::compareLabel() const {
  const ComparePictures& pair = now_.pictures;
  const std::optional<Counterpart> counterpart = now_.counterpart();
  // The general word stands in when the compared frame has no counterpart to name.
  QStringList parts{counterpart ? counterpart->label : "Compressed"};
  if (pair.grids.size() >= 2) parts << gridText(pair.grids[1]);
  parts << levelCode() << "frame " + frameNumber(now_.comparedFrame());
  // A byte count below 1 leaves the size out, which also protects the division in timesSmaller().
  if (pair.frameBytes && pair.frameBytes->b >= 1)
    parts << size(pair.frameBytes->b) + timesSmaller(*pair.frameBytes);
  return parts.join(DOT);
}

QString CompareTexts::differenceCaption() const {
  if (!now_.reference) return "What compression changed, amplified 8× · black means identical";
  return "Difference from " + now_.reference->name() +
         ", amplified 8× · two takes always differ a little (light, movement, noise)";
}

QString CompareTexts::differenceStats() const {
  const std::optional<DiffStats>& stats = now_.pictures.diffStats;
  if (!stats) return {};
  return QString::asprintf("average %.1f%% · 99%% of pixels within %.1f%% · largest %.1f%%", stats->mean,
                           stats->p99, stats->max);
}

QString CompareTexts::noDifference() const {
  // Without a left picture there is no pair to speak of, and with a difference image there is
  // nothing to explain. What remains is a pair that gave no image.
  if (now_.pictures.before.isNull() || !now_.pictures.diffImage.isNull()) return {};
  return "The two pictures differ in shape, so no difference can be shown.";
}

QString CompareTexts::statsLine() const {
  const std::vector<AreaStats>& areas = now_.pictures.areaStats;
  // Entry 0 is the left picture's area and entry 1 the right's, so both must be there before they
  // are read.
  if (!compareStage() || areas.size() < 2) return {};
  const AreaStats &a = areas[0], &b = areas[1];
  const std::optional<Counterpart> counterpart = now_.counterpart();
  const QString left = now_.reference ? now_.reference->name() : "original";
  const QString right = "this " + (counterpart ? counterpart->label.toLower() : "file");
  // The change is relative to the left side's noise, so 2.0 against 1.5 gives " (-25%)". It is
  // dropped when the left noise is 0, which cannot be divided by.
  const QString change =
      a.noise > 0 ? QString::asprintf(" (%+.0f%%)", (b.noise / a.noise - 1) * 100) : QString();
  return QString("In this area · clipped: %1 %3, %2 %4 · noise: %1 %5, %2 %6%7")
      .arg(left, right, clippedText(a.clipped), clippedText(b.clipped), QString::number(a.noise, 'f', 1),
           QString::number(b.noise, 'f', 1), change);
}

QString CompareTexts::footnote() const {
  if (!compareStage()) {
    const QString next = choices_.hasExport()
                             ? "compare it"
                             : "test it: a few frames are compressed with this clip’s settings, "
                               "exactly as the full export would be, and nothing is saved";
    return "Play or scrub to the moment you want, then " + next +
           ". Space plays and pauses; ← → step one frame.";
  }
  // This comes before the picture sentences because Comparison::request() turns denoise off and
  // sets unlinked ISO, temperature and tint to 0 while bypass is on, so those sentences would
  // describe effects that are not in the pictures.
  if (now_.ui.bypass) {
    return "Adjustments off: this clip’s ISO, white balance and denoise are set aside, not reset, so you see "
           "where "
           "the picture started. Rec.709 stays on. Press \\ or the eye to turn them back on.";
  }
  return pictureSentence() + sizeSentence();
}

// The first case that applies decides the sentence: the difference layout, then denoise, then
// unlinked settings, and last the look. Reordering the tests changes what the user is told when
// several hold at once. The optional pieces begin with a space so that they can be appended
// directly.
QString CompareTexts::pictureSentence() const {
  const CompareUI& ui = now_.ui;
  const bool rec709 = now_.look == Look::Rec709;
  const QString judge = " Judge the final look in DaVinci Resolve.";
  const QString denoise =
      ui.denoise ? " Denoise: both sides get the same motion-aware average of 5 frames (2 before, "
                   "2 after), a preview of temporal noise reduction."
                 : "";
  if (ui.layout == Layout::Difference) {
    return "What compression changed, amplified 8×, measured on the log picture. Black means identical." +
           denoise;
  }
  if (ui.denoise) return "The RAW data, denoised the same way on both sides." + denoise + judge;
  if (ui.right.anyUnlinked()) {
    return "Unlinked: the right picture has its own " + unlinkedNames(ui.right) +
           ", so the two pictures are adjusted separately (two takes or two clips). The " +
           (rec709 ? "Rec.709 conversion" : "log picture") + " is the same for both." + judge;
  }
  if (rec709) {
    const QString lut = now_.ownLUT ? "your Rec.709 LUT" : "Velmora’s built-in Rec.709 conversion";
    return "The RAW data through " + lut +
           ", identical for both sides. Not a grade: judge the final look in DaVinci Resolve.";
  }
  return "The RAW data in the camera’s log, with the camera’s own exposure and white balance, identical for "
         "both "
         "sides." +
         judge;
}

QString CompareTexts::sizeSentence() const {
  if (!now_.sizesDiffer()) return {};
  // Leads with a space as it follows pictureSentence() in the footnote. The native wording needs
  // matchSize off and the side-by-side layout; with other settings the two pictures are drawn to
  // cover the same size.
  return now_.nativePixels() ? " Native pixels: each file at its own pixel size, so the 4K picture is "
                               "two-thirds the size of the 6K "
                               "one over the same area."
                             : " The 4K file is scaled up to the 6K picture so both show the same area pixel "
                               "for pixel: what's "
                               "softer on the right is the detail 6K holds and 4K doesn't.";
}

QString CompareTexts::formatNote() const {
  if (!compareStage()) return {};
  if (now_.reference) {
    // The extra sentence makes sense only when this clip was converted to the very type that the
    // reference was recorded in, since the reference then shows what the camera itself makes of
    // that type.
    const bool sameType = choices_.converts() && choices_.format() == sourceFormat(*now_.reference);
    return QString(
               "Against %1: both sides use %1’s exposure, white balance and colour, so what differs is in "
               "the "
               "files themselves (and in the light between the two takes).")
               .arg(now_.reference->name()) +
           (sameType ? " A faithful conversion looks like the camera’s own " +
                           formatTitle(choices_.format()) + " here."
                     : QString());
  }
  // With no reference, both sides come from one clip, so a note on brightness and colour is due
  // only if its type changed.
  if (!choices_.converts()) return {};
  return choices_.format() == FORMAT_R3D ? "Converted to R3D NE: it opens about 0.4 stop brighter than the "
                                           "N-RAW, exactly as the camera’s own "
                                           "R3D NE files do, and decodes with RED’s colour."
                                         : "Converted to N-RAW: it opens about 0.4 stop darker than the R3D "
                                           "NE, exactly as the camera’s own "
                                           "N-RAW files do, and decodes with Nikon’s colour.";
}

}  // namespace velmora
