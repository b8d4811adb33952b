// What the compare window reads off its pictures: under the pointer, at the colour pickers, and as a scope.
#pragma once

#include <QImage>

#include "compare/panels/panel.h"

namespace velmora {

// What tells the two pictures apart, in the scopes and wherever else both are read.
class SideColours : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor left READ left CONSTANT)
  Q_PROPERTY(QColor right READ right CONSTANT)

 public:
  static QColor left();
  static QColor right();
};

// Of the picker at that index.
QColor pinColour(int index);

// The two pictures at one spot. A side that does not show the spot is marked absent, with no text under the
// pointer and "off screen" at a colour picker, and then there is no difference.
struct Reading {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(QString, left);
  FIELD(QString, right);
  FIELD(bool, leftAbsent);
  FIELD(bool, rightAbsent);
  FIELD(QString, difference);
  FIELD(bool, notable);       // the difference is large enough to see
  FIELD(QColor, colour);      // of a colour picker
  FIELD(QString, removeTip);  // likewise

  bool operator==(const Reading&) const = default;
};

struct ReadoutPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(Reading, probe);
  FIELD(bool, pickersShown);
  FIELD(QList<Reading>, pickers);
  FIELD(bool, canMatch);
  FIELD(QString, matchNote);

  static ReadoutPanel of(const Comparison& now);
  bool operator==(const ReadoutPanel&) const = default;
};

struct ScopePanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(QImage, image);
  FIELD(bool, comparing);  // only then is there a legend, and a choice of pictures
  FIELD(bool, overlay);    // both pictures are traced
  FIELD(QString, leftName);
  FIELD(QString, rightName);
  FIELD(QString, singleName);  // of the one picture that is traced otherwise

  static ScopePanel of(const Comparison& now);
  bool operator==(const ScopePanel&) const = default;
};

}  // namespace velmora
