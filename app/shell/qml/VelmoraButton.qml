// The application's button: raised, or filled with the accent when it is the primary action.
import QtQuick
import Velmora.Shell

Pressable {
    id: control

    property bool primary: false
    property bool small: false
    property string iconName
    property int size: small ? 12 : 13
    property int weight: primary ? Font.DemiBold : Font.Medium
    readonly property bool filled: primary && enabled

    radius: small ? 6 : 8
    horizontalPadding: small ? 9 : 13
    contentItem: IconLabel {
        iconName: control.iconName
        text: control.text
        size: control.size
        weight: control.weight
        color: control.filled ? PrintPalette.paper : PrintPalette.ink
    }
    background: Rectangle {
        implicitHeight: control.small ? 24 : 32
        radius: control.radius
        color: control.filled ? Qt.lighter(PrintPalette.accent, control.hovered ? 1.08 : 1)
                               : Qt.lighter(PrintPalette.raised, control.hovered ? 1.4 : 1.1)
        border.width: control.filled ? 0 : 1
        border.color: Qt.tint(color, PrintPalette.alpha(PrintPalette.ink, 0.07))
    }
}
