// The compare window's controls: the transport row and the options below it.
#pragma once

#include "compare/panels/panel.h"
#include "compare/state/compare_enums.h"
#include "looks/adjustment.h"
#include "model/clip_item.h"

namespace velmora {

struct TransportPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(bool, playing);
  FIELD(QString, playTip);
  FIELD(int, target);
  FIELD(int, lastFrame);
  FIELD(QString, counter);

  FIELD(QString, note);  // in place of the stage button
  FIELD(bool, waiting);  // the note is about a test render under way
  FIELD(QString, stageLabel);
  FIELD(QString, stageTip);
  FIELD(bool, stagePrimary);
  FIELD(bool, stageEnabled);

  static TransportPanel of(const Comparison& now);
  bool operator==(const TransportPanel&) const = default;
};

// Slider positions are base-2 logarithms of the zoom.
struct ZoomControl {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(velmora::Compare::Side, side);
  FIELD(double, from);
  FIELD(double, position);
  FIELD(QString, readout);

  bool operator==(const ZoomControl&) const = default;
};

struct LinkChip {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(velmora::Compare::Link, link);
  FIELD(QString, label);
  FIELD(QString, tip);
  FIELD(bool, linked);

  bool operator==(const LinkChip&) const = default;
};

// One of the right picture's own values.
struct OwnSlider {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(bool, shown);
  FIELD(double, value);
  FIELD(QString, readout);
  FIELD(velmora::AdjustmentRange, range);

  bool operator==(const OwnSlider&) const = default;
};

struct OptionsPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(QString, source);  // the clip's path
  FIELD(bool, bypass);
  FIELD(QString, bypassLabel);
  FIELD(bool, denoise);
  FIELD(bool, rec709);
  FIELD(bool, lookEnabled);
  FIELD(bool, adjusted);
  FIELD(bool, sizesDiffer);
  FIELD(ZoomControl, zoom);

  FIELD(QString, referenceId);  // empty without one
  FIELD(QString, referenceLabel);
  FIELD(QString, offsetLabel);

  FIELD(QList<LinkChip>, links);
  FIELD(bool, anyUnlinked);
  FIELD(bool, rightRow);
  FIELD(OwnSlider, rightStops);
  FIELD(OwnSlider, rightTemp);
  FIELD(OwnSlider, rightTint);
  FIELD(bool, ownFraming);
  FIELD(ZoomControl, rightZoom);

  static OptionsPanel of(const Comparison& now);
  bool operator==(const OptionsPanel&) const = default;
};

// The clips that can stand on the left; the first row, without an id, is the clip's own original.
QList<MenuRow> referenceMenu(const Comparison& now, const ClipList& queue);

}  // namespace velmora
