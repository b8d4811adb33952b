/*
 * Picks one sentence for a raw error text. The paths are taken out first, so that words in file
 * names cannot match; the rest is put in lower case and tried against the table from top to
 * bottom. Only when nothing matches does the failed step matter.
 */
#include "jobs/friendly_failure.h"

#include <QRegularExpression>
#include <algorithm>

namespace velmora {
namespace {

// The text is in lower case by the time it is matched, so a fragment with a capital letter would
// never match. Fragments match inside words too, hence the lookbehind that keeps "unchanged" from
// counting as "changed". A new entry must stand above any broader one that would also match its
// error.
struct KnownFailure {
  const char* fragments;  // a regular expression
  const char* sentence;
};

// The first that matches decides.
constexpr KnownFailure KNOWN_FAILURES[] = {
    {"no space|disk full",
     "The output drive ran out of space, so the partial file was removed. Free some space or choose another "
     "folder; your original is untouched."},
    {"(?<!un)changed|replaced",
     "The original file changed while it was being read. Your original is untouched; add it again."},
    {"no such file|input/output|device not configured|no such device|not connected|eio",
     "A drive was disconnected or stopped responding during compression. Reconnect it and press Compress to "
     "finish; your original is untouched."},
    {"incomplete file",
     "This file is incomplete: it looks like a copy that was interrupted or a card removed while copying. "
     "Copy it again from the card. Nothing was changed."},
    {"not a nikon raw movie",
     "This isn’t a Nikon N-RAW or R3D NE movie Velmora can read. Nothing was changed."},
    {"never upscales",
     "This clip is already smaller than the chosen resolution. Choose As shot for it; your original is "
     "untouched."},
    {"resizing isn",
     "Resolution change isn’t supported for this clip’s format yet. Choose As shot; your original is "
     "untouched."},
    {"permission|operation not permitted",
     "Velmora couldn’t read or write a file here. Check folder permissions. Your original is untouched."},
    {"not the supported|unsupported|expected one nikon|only the observed",
     "This clip’s format isn’t supported yet. Your original is untouched."},
};

// The known paths have to be removed by name, because the pattern below stops at a space. Of "/my
// clips/no space.mov" it would take only "/my", and the remaining "no space" would read as a full
// disk.
QString withoutPaths(QString text, QStringList paths) {
  // Longest first, since one path may begin with another.
  std::ranges::sort(paths, std::greater(), &QString::size);
  // Were "/a/b" removed before "/a/b.mov", a stray ".mov" would stay behind.
  for (const QString& path : paths) text.remove(path);
  // The slash must not follow a word character, so "input/output" survives for the table to match.
  static const QRegularExpression otherPaths(R"((?<!\w)/\S+)");
  return text.remove(otherPaths);
}

}  // namespace

QString friendlyFailure(const QString& errorText, FailedStep step, const QStringList& paths) {
  // Lower case comes last, since the removal of paths is case-sensitive.
  const QString error = withoutPaths(errorText, paths).toLower();
  for (const KnownFailure& failure : KNOWN_FAILURES) {
    if (error.contains(QRegularExpression(failure.fragments))) return failure.sentence;
  }
  return step == FailedStep::Intake
             ? "Velmora can’t read this file as Nikon RAW. Nothing was changed."
             : "This clip couldn’t be compressed safely, so no file was kept. Your original is untouched.";
}

}  // namespace velmora
