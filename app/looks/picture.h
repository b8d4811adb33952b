// Shows a QImage in a view.
#pragma once

#include <QImage>
#include <QQuickItem>

namespace velmora {

// Its implicit size is the image's. With `smooth: false` enlarged pixels stay square.
class Picture : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
  Q_PROPERTY(FillMode fillMode MEMBER fillMode_ NOTIFY shapeChanged)
  // Rounded corners cost a scaled copy of every image, so they are for small pictures.
  Q_PROPERTY(double radius MEMBER radius_ NOTIFY shapeChanged)

 public:
  enum FillMode {
    Stretch,
    Fit,   // all of the image, centred
    Fill,  // all of the item, the overflow cropped
  };
  Q_ENUM(FillMode)

  explicit Picture(QQuickItem* parent = nullptr);

  const QImage& image() const { return image_; }
  void setImage(const QImage& image);

 signals:
  void imageChanged();
  void shapeChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

 private:
  QRectF shownPart() const;
  QRectF coveredArea() const;

  QImage image_;
  FillMode fillMode_ = Stretch;
  double radius_ = 0;
  qint64 uploaded_ = 0;  // the cache key of the image in the node's texture
};

}  // namespace velmora
