// The compare window's picture area: the two compared pictures, or the player's one.
#pragma once

#include <QImage>

#include "compare/panels/panel.h"
#include "compare/state/compare_enums.h"

namespace velmora {

// The capsule that names what a picture is.
struct KindTag {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(QString, text);
  PANEL_FIELD(QColor, colour);
  PANEL_FIELD(bool, converted);

  bool operator==(const KindTag&) const = default;
};

// The stored size of the frame; without a title until that is known.
struct SizeChip {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(QString, title);
  PANEL_FIELD(QString, bytes);
  PANEL_FIELD(QString, extra);
  PANEL_FIELD(QColor, colour);

  bool operator==(const SizeChip&) const = default;
};

struct PinMarker {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(int, number);
  PANEL_FIELD(QPointF, location);  // in points of the pane
  PANEL_FIELD(QColor, colour);

  bool operator==(const PinMarker&) const = default;
};

struct PicturePane {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(velmora::Compare::Side, side);
  PANEL_FIELD(QImage, image);
  PANEL_FIELD(QRectF, rect);  // where in the pane the image is drawn
  PANEL_FIELD(QString, label);
  PANEL_FIELD(KindTag, kind);
  PANEL_FIELD(SizeChip, chip);
  PANEL_FIELD(QList<PinMarker>, markers);

  bool operator==(const PicturePane&) const = default;
};

struct ViewerPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(bool, comparing);
  PANEL_FIELD(velmora::Compare::Layout, layout);
  PANEL_FIELD(QSizeF, paneSize);
  PANEL_FIELD(double, divider);
  PANEL_FIELD(bool, smooth);  // from 100 % on, pixels are drawn as they are
  PANEL_FIELD(bool, picking);
  PANEL_FIELD(bool, busy);
  PANEL_FIELD(QString, problem);
  PANEL_FIELD(PicturePane, left);
  PANEL_FIELD(PicturePane, right);

  PANEL_FIELD(QImage, difference);
  PANEL_FIELD(QString, differenceCaption);
  PANEL_FIELD(QString, differenceStats);

  static ViewerPanel of(const Comparison& now);
  bool operator==(const ViewerPanel&) const = default;
};

// The frame being chosen, for the player view and the navigator.
struct PlayerPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  PANEL_FIELD(QImage, image);
  PANEL_FIELD(double, aspect);
  PANEL_FIELD(QRectF, outline);  // what a comparison will show, in unit coordinates
  PANEL_FIELD(QRectF, outlineB);  // the same for the right picture; empty while framing is linked
  PANEL_FIELD(KindTag, kind);
  PANEL_FIELD(QString, problem);

  static PlayerPanel of(const Comparison& now);
  bool operator==(const PlayerPanel&) const = default;
};

}  // namespace velmora
