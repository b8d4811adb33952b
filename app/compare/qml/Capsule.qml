// A small rounded toggle, lit in the accent colour.
import QtQuick
import Velmora.Shell

Pressable {
    id: control

    property bool lit: false
    property string iconName
    property int size: 11

    horizontalPadding: 9
    radius: height / 2
    contentItem: IconLabel {
        iconName: control.iconName
        text: control.text
        size: control.size
        weight: Font.DemiBold
        color: control.lit ? PrintPalette.accent : control.hovered ? PrintPalette.ink : PrintPalette.dim
    }
    background: Rectangle {
        implicitHeight: 2 * control.size
        radius: control.radius
        color: Qt.tint(PrintPalette.paper, PrintPalette.alpha(PrintPalette.accent, control.lit ? 0.16 : 0))
        border.color: Qt.tint(color, control.lit ? PrintPalette.alpha(PrintPalette.accent, 0.4) : PrintPalette.line)
    }
}
