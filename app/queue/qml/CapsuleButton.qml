// The small outlined button that starts a test.
import QtQuick
import Velmora.Queue
import Velmora.Shell

TextButton {
    id: root

    implicitHeight: 22
    horizontalPadding: 9
    radius: 11
    size: 11
    weight: Font.DemiBold
    background: Rectangle {
        radius: root.radius
        color: PrintPalette.alpha(PrintPalette.accent, root.hovered ? 0.12 : 0)
        border.color: PrintPalette.alpha(PrintPalette.accent, 0.5)
    }
}
