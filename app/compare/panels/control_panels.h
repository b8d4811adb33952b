// The compare window's controls: the transport row and the options below it.
#pragma once

#include "compare/panels/panel.h"
#include "compare/state/compare_enums.h"
#include "model/clip_item.h"

namespace velmora {

struct TransportPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(bool, playing);
  PANEL_FIELD(int, target);
  PANEL_FIELD(int, lastFrame);
  PANEL_FIELD(QString, counter);

  PANEL_FIELD(QString, note);  // in place of the stage button
  PANEL_FIELD(bool, waiting);  // the note is about a test render under way
  PANEL_FIELD(QString, stageLabel);
  PANEL_FIELD(QString, stageTip);
  PANEL_FIELD(bool, stagePrimary);
  PANEL_FIELD(bool, stageEnabled);

  static TransportPanel of(const Comparison& now);
  bool operator==(const TransportPanel&) const = default;
};

// Slider positions are base-2 logarithms of the zoom.
struct ZoomControl {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(velmora::Compare::Side, side);
  PANEL_FIELD(double, from);
  PANEL_FIELD(double, position);
  PANEL_FIELD(QString, readout);

  bool operator==(const ZoomControl&) const = default;
};

struct LinkChip {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(velmora::Compare::Link, link);
  PANEL_FIELD(QString, label);
  PANEL_FIELD(QString, tip);
  PANEL_FIELD(bool, linked);

  bool operator==(const LinkChip&) const = default;
};

// One of the right picture's own values.
struct OwnSlider {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(bool, shown);
  PANEL_FIELD(double, value);
  PANEL_FIELD(QString, readout);

  bool operator==(const OwnSlider&) const = default;
};

struct OptionsPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(QString, source);  // the clip's path
  PANEL_FIELD(bool, bypass);
  PANEL_FIELD(bool, denoise);
  PANEL_FIELD(bool, rec709);
  PANEL_FIELD(bool, lookEnabled);
  PANEL_FIELD(bool, adjusted);
  PANEL_FIELD(bool, sizesDiffer);
  PANEL_FIELD(ZoomControl, zoom);

  PANEL_FIELD(bool, hasReference);
  PANEL_FIELD(QString, referenceLabel);
  PANEL_FIELD(QString, offsetLabel);

  PANEL_FIELD(QList<LinkChip>, links);
  PANEL_FIELD(bool, anyUnlinked);
  PANEL_FIELD(bool, rightRow);
  PANEL_FIELD(OwnSlider, rightStops);
  PANEL_FIELD(OwnSlider, rightTemp);
  PANEL_FIELD(OwnSlider, rightTint);
  PANEL_FIELD(bool, ownFraming);
  PANEL_FIELD(ZoomControl, rightZoom);

  static OptionsPanel of(const Comparison& now);
  bool operator==(const OptionsPanel&) const = default;
};

// The clips that can stand on the left; the first row, without an id, is the clip's own original.
QList<MenuRow> referenceMenu(const Comparison& now, const ClipList& queue);

}  // namespace velmora
