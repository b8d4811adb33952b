/*
 * Draws an image as one textured node in the scene graph. The setters and size changes request a
 * repaint, and updatePaintNode() then works out which part of the image is shown and which area of
 * the item it covers. Square-cornered images are uploaded whole and cropped by the node's source
 * rectangle; rounded ones are first cropped, scaled and drawn into a new image at device
 * resolution.
 */
#include "looks/picture.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

namespace velmora {
namespace {

// The largest rectangle of this shape in the middle of `frame`.
QRectF centredIn(const QRectF& frame, QSizeF shape) {
  QRectF inner({}, shape.scaled(frame.size(), Qt::KeepAspectRatio));
  inner.moveCenter(frame.center());
  return inner;
}

QImage rounded(const QImage& image, const QRect& part, QSize size, double radius) {
  const QImage cropped = part == image.rect() ? image : image.copy(part);
  QImage result(size, QImage::Format_ARGB32_Premultiplied);
  result.fill(Qt::transparent);
  QPainter painter(&result);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The scaled image serves as the brush, so the antialiased edge of the rectangle cuts its
  // corners.
  painter.setBrush(cropped.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  painter.drawRoundedRect(result.rect(), radius, radius);
  return result;
}

}  // namespace

Picture::Picture(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
  connect(this, &Picture::shapeChanged, this, &Picture::update);
  connect(this, &Picture::widthChanged, this, &Picture::update);
  connect(this, &Picture::heightChanged, this, &Picture::update);
}

void Picture::setImage(const QImage& image) {
  // An equal key means the same pixel data, so neither a repaint nor a signal is needed.
  if (image.cacheKey() == image_.cacheKey()) return;
  image_ = image;
  setImplicitSize(image.width(), image.height());
  update();
  emit imageChanged();
}

// In image pixels. To fill a 100×100 item, a 400×300 image shows its middle 300×300, starting at x
// = 50.
QRectF Picture::shownPart() const {
  return fillMode_ == Fill ? centredIn(image_.rect(), size()) : image_.rect();
}

// In item coordinates. Fitted into a 100×100 item, a 400×300 image covers 100×75, starting at y =
// 12.5.
QRectF Picture::coveredArea() const {
  return fillMode_ == Fit ? centredIn(boundingRect(), image_.size()) : boundingRect();
}

QSGNode* Picture::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  const double scale = window()->effectiveDevicePixelRatio();
  const QSize pixels = image_.isNull() ? QSize() : (coveredArea().size() * scale).toSize();
  if (pixels.isEmpty()) {
    // Once nullptr is returned the item has no node, so the old one must be deleted here.
    delete old;
    return nullptr;
  }

  const bool isRounded = radius_ > 0;
  const QImage drawn =
      isRounded ? rounded(image_, shownPart().toAlignedRect(), pixels, radius_ * scale) : image_;
  auto* const node = old ? static_cast<QSGImageNode*>(old) : window()->createImageNode();
  // The exchange comes first so that the new key is recorded even when a new node forces the
  // upload. A rounded image is drawn afresh on each call, has a new key and is uploaded again.
  if (std::exchange(uploaded_, drawn.cacheKey()) != drawn.cacheKey() || !old) {
    // Lets the node delete its texture when it gets another or is itself deleted.
    node->setOwnsTexture(true);
    node->setTexture(window()->createTextureFromImage(drawn));
  }
  node->setSourceRect(isRounded ? drawn.rect() : shownPart());
  node->setRect(coveredArea());
  node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
  // Linear filtering alone skips pixels below half size.
  const bool muchReduced = node->sourceRect().width() > 2 * pixels.width();
  node->setMipmapFiltering(muchReduced ? QSGTexture::Linear : QSGTexture::None);
  return node;
}

}  // namespace velmora
