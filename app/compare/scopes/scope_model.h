// Keeps the scope picture up to date off the main thread: one render runs, and only the newest waits.
#pragma once

#include <QImage>
#include <QObject>

#include "compare/scopes/scopes.h"
#include "looks/background.h"

namespace velmora {

class ScopeModel : public QObject {
  Q_OBJECT

 public:
  const QImage& image() const { return image_; }
  // Whether two pictures are superimposed.
  bool overlay() const { return overlay_; }

  void update(ScopeKind kind, const ScopePixels& a, const ScopePixels& b);
  // Without a picture the last trace stays.
  void updatePlayer(ScopeKind kind, const QImage& picture);

 signals:
  void changed();

 private:
  void setOverlay(bool overlay);

  QImage image_;
  bool overlay_ = false;
  LatestJob<QImage> renders_;
};

}  // namespace velmora
