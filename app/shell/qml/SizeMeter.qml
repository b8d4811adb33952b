// A capsule filled over a fraction of its width, in `tint` or with the afterglow.
import QtQuick
import Velmora.Shell

Rectangle {
    id: meter

    property real fraction: 0
    property bool afterglow: false
    property color tint: PrintPalette.accent
    property real shownFraction: Math.max(0, Math.min(1, fraction))

    implicitWidth: 80
    implicitHeight: 5
    radius: height / 2
    color: PrintPalette.alpha(PrintPalette.faint, 0.28)

    Behavior on shownFraction { NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }

    Afterglow { id: glow }
    Rectangle {
        width: Math.max(meter.height - 1, meter.shownFraction * meter.width)
        height: meter.height
        radius: meter.radius
        color: meter.tint
        gradient: meter.afterglow ? glow : null
    }
}
