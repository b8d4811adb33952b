/*
 * Renders an embedded SVG in a single colour, at the given size or, if that is empty, its own.
 */
#include "shell/icons.h"

#include <QPainter>
#include <QSvgRenderer>

namespace velmora {

QImage tintedIcon(const QString& name, QColor color, QSize size) {
  QSvgRenderer drawing(":/icons/" + name + ".svg");
  if (!drawing.isValid()) return {};
  QImage image(size.isEmpty() ? drawing.defaultSize() : size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  drawing.render(&painter);
  // SourceIn keeps the drawing's alpha and replaces its colour, so smooth edges survive.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(image.rect(), color);
  return image;
}

}  // namespace velmora
