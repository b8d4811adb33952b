// The compare window's labels and sentences. Each is empty where there is nothing to say.
#pragma once

#include "compare/state/comparison.h"

namespace velmora {

// Why a control that acts on the clip is disabled.
inline const QString NOT_IN_THIS_TAB = QStringLiteral("This clip isn’t in the main window’s current tab.");

// What a side shows: its file type, and words such as "camera original" or "compressed VL-MQ".
struct Kind {
  QString format, word;
};

Kind originalKind(const ClipItem& clip);

QString formatTitle(const QString& format);  // "N-RAW" or "R3D NE"
QString sizeName(qint64 width);              // "6K", "4K", "HD" or the width itself
QString savedText(FrameBytes bytes);         // "60% smaller (2.5×)" or "25% larger"
QString frameNumber(qint64 index);           // counted from 1
QString timecode(int frame, double fps);     // "00:01:35:24"

// Borrows the comparison.
class CompareTexts {
 public:
  explicit CompareTexts(const Comparison& now) : now_(now), clip_(*now.clip), choices_(now.choices()) {}

  QString title() const;
  QString details() const;
  QString sizeLine() const;
  QString useLabel() const;

  Kind leftKind() const;
  Kind rightKind() const;
  QString originalLabel() const;
  QString compareLabel() const;
  QString differenceCaption() const;
  QString differenceStats() const;
  // Why the area is black, where that does not mean identical.
  QString noDifference() const;

  QString statsLine() const;
  QString footnote() const;
  QString formatNote() const;

 private:
  bool compareStage() const { return now_.ui.stage == Stage::Compare; }
  QString levelCode() const;
  QString wholeClip(FrameBytes frame) const;
  QString pictureSentence() const;
  QString sizeSentence() const;

  const Comparison& now_;
  const ClipItem& clip_;
  TestChoices choices_;
};

}  // namespace velmora
