// The ground of menus, popovers and sheets. Its shadow is stacked outlines, which any renderer can draw.
import QtQuick
import Velmora.Shell

Rectangle {
    id: panel

    radius: 9
    color: Qt.lighter(PrintPalette.raised, 1.12)
    border.color: Qt.tint(color, PrintPalette.alpha(PrintPalette.ink, 0.13))

    Repeater {
        model: 5

        Rectangle {
            required property int index
            readonly property int spread: 1 + 2 * index

            z: -1
            x: -spread
            y: index - spread
            width: panel.width + 2 * spread
            height: panel.height + 2 * spread
            radius: panel.radius + spread
            color: "black"
            opacity: 0.07
        }
    }
}
