// The compare window's header, with the three pickers of a test render, and the notes at its foot.
#pragma once

#include "compare/panels/panel.h"

namespace velmora {

struct TestPicker {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(QString, badge);
  FIELD(QString, title);
  FIELD(QColor, colour);
  FIELD(bool, lit);  // washed in its colour
  FIELD(QList<MenuRow>, rows);
  FIELD(QString, queued);  // the id of the row that the clip has in the queue

  bool operator==(const TestPicker&) const = default;
};

struct HeaderPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(bool, hasClip);
  FIELD(QString, windowTitle);
  FIELD(QString, title);
  FIELD(QString, details);
  FIELD(QString, sizeLine);
  FIELD(QColor, levelColour);

  FIELD(bool, canResize);
  FIELD(TestPicker, resolution);
  FIELD(TestPicker, format);
  FIELD(TestPicker, level);

  FIELD(QString, useLabel);  // empty while the choices are the queue's
  FIELD(QString, useTip);
  FIELD(bool, usePrimary);
  FIELD(bool, useEnabled);

  static HeaderPanel of(const Comparison& now);
  bool operator==(const HeaderPanel&) const = default;
};

struct NotesPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(QString, statsLine);
  FIELD(QString, footnote);
  FIELD(QString, formatNote);

  static NotesPanel of(const Comparison& now);
  bool operator==(const NotesPanel&) const = default;
};

}  // namespace velmora
