// The camera's preview of one clip in that clip's look, developed off the main thread.
#pragma once

#include <QImage>
#include <QQmlParserStatus>

#include "looks/background.h"
#include "looks/clip_look.h"

namespace velmora {

class ClipPreview : public ClipLook, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  // As in ThumbRecipe; `log` is the camera log's name.
  Q_PROPERTY(QString base MEMBER base_ NOTIFY filesChanged)
  Q_PROPERTY(QString log MEMBER log_ NOTIFY filesChanged)
  Q_PROPERTY(bool large MEMBER large_ NOTIFY filesChanged)

  Q_PROPERTY(QImage image READ image NOTIFY imageChanged)
  Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
  Q_PROPERTY(QString caption READ caption NOTIFY textsChanged)
  Q_PROPERTY(QString tip READ tip NOTIFY textsChanged)

 public:
  const QImage& image() const { return image_; }
  bool hasImage() const { return !image_.isNull(); }
  // How the picture is rendered.
  QString caption() const;
  QString tip() const;

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void filesChanged();
  void imageChanged();
  void textsChanged();

 private:
  CameraLog cameraLog() const { return cameraLogNamed(log_).value_or(CameraLog::Log3G10); }
  ThumbRecipe recipe() const;
  void refresh();
  void develop(const ThumbRecipe& recipe);
  void show(const QImage& image);

  QString base_, log_;
  bool large_ = false;

  QString wantedBase_, wantedKey_;  // of the picture that is shown or on its way
  QImage image_;
  LatestJob<QImage> developing_;
};

}  // namespace velmora
