// The choices that the compare window's QML names too, as in `Compare.Split`.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace velmora {
namespace Compare {
Q_NAMESPACE
QML_ELEMENT

enum class Layout { SideBySide, Split, Difference };
Q_ENUM_NS(Layout)

enum class Side { Left, Right };
Q_ENUM_NS(Side)

// What the right picture can share with the left one.
enum class Link { Iso, Temp, Tint, Frame };
Q_ENUM_NS(Link)

enum class DragPhase { Began, Moved, Ended };
Q_ENUM_NS(DragPhase)

}  // namespace Compare

using Compare::DragPhase;
using Compare::Layout;
using Compare::Link;
using Compare::Side;

}  // namespace velmora
