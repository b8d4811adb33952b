// All panels of the compare window. Each has its own signal, so playback does not redraw the rest.
#pragma once

#include "compare/panels/control_panels.h"
#include "compare/panels/header_panel.h"
#include "compare/panels/readout_panels.h"
#include "compare/panels/viewer_panel.h"

namespace velmora {

// Holds the panel values that QML binds to; show builds all of them from one Comparison. The
// properties read the public fields directly, so assigning a field from C++ emits nothing and
// leaves the bindings as they were: changes belong in show. A new panel needs a property, a field,
// a signal and a line in show, and its type needs a static of and an equality operator.
class ComparePanels : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(velmora::HeaderPanel header MEMBER header NOTIFY headerChanged)
  Q_PROPERTY(velmora::ViewerPanel viewer MEMBER viewer NOTIFY viewerChanged)
  Q_PROPERTY(velmora::PlayerPanel player MEMBER player NOTIFY playerChanged)
  Q_PROPERTY(velmora::TransportPanel transport MEMBER transport NOTIFY transportChanged)
  Q_PROPERTY(velmora::OptionsPanel options MEMBER options NOTIFY optionsChanged)
  Q_PROPERTY(velmora::ReadoutPanel readouts MEMBER readouts NOTIFY readoutsChanged)
  Q_PROPERTY(velmora::ScopePanel scope MEMBER scope NOTIFY scopeChanged)
  Q_PROPERTY(velmora::NotesPanel notes MEMBER notes NOTIFY notesChanged)

 public:
  void show(const Comparison& now);

  HeaderPanel header;
  ViewerPanel viewer;
  PlayerPanel player;
  TransportPanel transport;
  OptionsPanel options;
  ReadoutPanel readouts;
  ScopePanel scope;
  NotesPanel notes;

 signals:
  void headerChanged();
  void viewerChanged();
  void playerChanged();
  void transportChanged();
  void optionsChanged();
  void readoutsChanged();
  void scopeChanged();
  void notesChanged();
};

}  // namespace velmora
