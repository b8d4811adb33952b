// What the compare window reads off its pictures: under the pointer, at the colour pickers, and as a scope.
#pragma once

#include <QImage>

#include "compare/panels/panel.h"

namespace velmora {

// Of the picker at that index.
QColor pinColour(int index);

// The two pictures at one spot. A side that does not show the spot has no text, and then there is no difference.
struct Reading {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(QString, left);
  PANEL_FIELD(QString, right);
  PANEL_FIELD(QString, difference);
  PANEL_FIELD(bool, notable);  // the difference is large enough to see
  PANEL_FIELD(QColor, colour);  // of a colour picker

  bool operator==(const Reading&) const = default;
};

struct ReadoutPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(Reading, probe);
  PANEL_FIELD(bool, pickersShown);
  PANEL_FIELD(QList<Reading>, pickers);
  PANEL_FIELD(bool, canMatch);
  PANEL_FIELD(QString, matchNote);

  static ReadoutPanel of(const Comparison& now);
  bool operator==(const ReadoutPanel&) const = default;
};

struct ScopeLegend {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(QString, left);
  PANEL_FIELD(QString, right);
  PANEL_FIELD(QString, single);  // the one of them that is meant while only one picture is traced

  static ScopeLegend of(const Comparison& now);
  bool operator==(const ScopeLegend&) const = default;
};

}  // namespace velmora
