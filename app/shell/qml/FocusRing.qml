// Drawn around its parent while the keyboard, not the mouse, has put the focus there.
import QtQuick
import Velmora.Shell

Rectangle {
    anchors.fill: parent
    anchors.margins: -3
    radius: (parent.radius ?? 3) + 3
    color: "transparent"
    border.width: 2
    border.color: PrintPalette.alpha(PrintPalette.accent, 0.75)
}
