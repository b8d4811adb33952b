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
  FIELD(QString, text);
  FIELD(QColor, colour);
  FIELD(bool, converted);

  bool operator==(const KindTag&) const = default;
};

// The stored size of the frame; without a title until that is known.
struct SizeChip {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(QString, title);
  FIELD(QString, bytes);
  FIELD(QString, extra);
  FIELD(QColor, colour);

  bool operator==(const SizeChip&) const = default;
};

struct PinMarker {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(int, number);
  FIELD(QPointF, location);  // in points of the pane
  FIELD(QColor, colour);

  bool operator==(const PinMarker&) const = default;
};

struct PicturePane {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(velmora::Compare::Side, side);
  FIELD(QImage, image);
  FIELD(QRectF, rect);  // where in the pane the image is drawn
  FIELD(QString, label);
  FIELD(KindTag, kind);
  FIELD(SizeChip, chip);
  FIELD(QList<PinMarker>, markers);

  bool operator==(const PicturePane&) const = default;
};

struct ViewerPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(bool, comparing);
  FIELD(velmora::Compare::Layout, layout);
  FIELD(QSizeF, paneSize);
  FIELD(double, divider);
  FIELD(bool, smooth);  // from 100 % on, pixels are drawn as they are
  FIELD(bool, picking);
  FIELD(bool, busy);
  FIELD(QString, problem);
  FIELD(PicturePane, left);
  FIELD(PicturePane, right);

  FIELD(QImage, difference);
  FIELD(QString, differenceCaption);
  FIELD(QString, differenceStats);
  FIELD(QString, noDifference);

  static ViewerPanel of(const Comparison& now);
  bool operator==(const ViewerPanel&) const = default;
};

// The frame being chosen, for the player view and the navigator.
struct PlayerPanel {
  Q_GADGET
  QML_ANONYMOUS

 public:
  FIELD(QImage, image);
  FIELD(bool, hasImage);
  FIELD(bool, decoding);  // the first picture is still to come
  FIELD(double, aspect);
  FIELD(QRectF, outline);   // what a comparison will show, in unit coordinates
  FIELD(QRectF, outlineB);  // the same for the right picture; empty while framing is linked
  FIELD(KindTag, kind);
  FIELD(QString, problem);

  static PlayerPanel of(const Comparison& now);
  bool operator==(const PlayerPanel&) const = default;
};

}  // namespace velmora
