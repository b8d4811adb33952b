// The compare window's header, with the three pickers of a test render, and the notes at its foot.
#pragma once

#include "compare/panels/panel.h"

namespace velmora {

struct TestPicker {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(QString, badge);
  PANEL_FIELD(QString, title);
  PANEL_FIELD(QColor, colour);
  PANEL_FIELD(bool, lit);  // washed in its colour
  PANEL_FIELD(QList<MenuRow>, rows);

  bool operator==(const TestPicker&) const = default;
};

struct HeaderPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(QString, title);
  PANEL_FIELD(QString, details);
  PANEL_FIELD(QString, sizeLine);
  PANEL_FIELD(QColor, levelColour);

  PANEL_FIELD(bool, canResize);
  PANEL_FIELD(TestPicker, resolution);
  PANEL_FIELD(TestPicker, format);
  PANEL_FIELD(TestPicker, level);

  PANEL_FIELD(QString, useLabel);  // empty while the choices are the queue's
  PANEL_FIELD(QString, useTip);
  PANEL_FIELD(bool, usePrimary);
  PANEL_FIELD(bool, useEnabled);

  static HeaderPanel of(const Comparison& now);
  bool operator==(const HeaderPanel&) const = default;
};

struct NotesPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(QString, statsLine);
  PANEL_FIELD(QString, footnote);
  PANEL_FIELD(QString, formatNote);

  static NotesPanel of(const Comparison& now);
  bool operator==(const NotesPanel&) const = default;
};

}  // namespace velmora
