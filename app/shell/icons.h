// The Bootstrap icons that the QML modules have embedded, in any colour.
#pragma once

#include <QColor>
#include <QImage>

namespace velmora {

// Null for an icon that no module names.
QImage tintedIcon(const QString& name, QColor color, QSize size);

}  // namespace velmora
