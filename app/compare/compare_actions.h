// What each control of the compare window does.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QRectF>

#include "compare/panels/panel.h"
#include "compare/state/compare_enums.h"

namespace velmora {

class CompareView;
class TamberModel;

class CompareActions : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The view owns it.")

 public:
  CompareActions(CompareView& view, TamberModel& model) : view_(view), model_(model) {}

 public slots:
  // The transport.
  void step(int offset);
  void togglePlay();
  void scrub(double frame);
  void endScrub();
  void takeNextStep();

  // Test renders.
  void chooseLevel(const QString& id);
  void chooseFormat(const QString& id);
  void chooseResolution(const QString& id);
  void useForClip();
  void testAll();

  // The options.
  void setLayout(velmora::Compare::Layout layout);
  void toggleBypass();
  void setDenoise(bool on);
  void lookChosen(bool rec709);
  void adjustAllClips();
  QList<velmora::MenuRow> referenceRows() const;
  void chooseReference(const QString& id);
  void shiftReference(int frames);
  void setLink(velmora::Compare::Link link, bool on);
  void linkAll();
  void setRightValue(velmora::Compare::Link link, double value);

  // Framing. The left picture's zoom is decoded only when its slider is let go.
  void slideZoom(velmora::Compare::Side side, double position);
  void endZoom();
  // 0 fits the whole frame.
  void setZoom(velmora::Compare::Side side, double zoom);
  // A click at `location` on a view of the whole frame that is drawn in `picture`.
  void lookAt(QPointF location, const QRectF& picture);
  QRectF fittedRect(QSizeF space, double aspect) const;

  // The pointer over a compared picture, in points of its pane. The split counts as the right picture.
  void probeAt(velmora::Compare::Side side, QPointF location);
  void endProbe();
  void drag(velmora::Compare::Side side, velmora::Compare::DragPhase phase, QPointF location, bool altHeld);

  // Colour pickers.
  void setPicking(bool on);
  void removePicker(int index);
  void clearPickers();
  void startMatch();

 private:
  void runTest();
  void recenter(Side side, QPointF location);

  CompareView& view_;
  TamberModel& model_;
};

}  // namespace velmora
