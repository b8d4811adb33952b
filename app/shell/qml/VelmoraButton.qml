// The application's button: raised, or filled with the accent when it is the primary action.
import QtQuick
import Velmora.Shell

Pressable {
    id: control

    property bool primary: false
    property bool small: false
    property string iconName
    property bool iconOnly: false
    property int size: small ? 12 : 13
    property int weight: primary ? Font.DemiBold : Font.Medium

    radius: small ? 6 : 8
    horizontalPadding: small || iconOnly ? 9 : 13
    contentItem: IconLabel {
        iconName: control.iconName
        text: control.iconOnly ? "" : control.text
        size: control.size
        weight: control.weight
        color: control.primary ? PrintPalette.paper : PrintPalette.ink
    }
    background: Rectangle {
        implicitHeight: control.small ? 24 : 32
        radius: control.radius
        color: control.primary ? Qt.lighter(PrintPalette.accent, control.hovered ? 1.08 : 1)
                               : Qt.lighter(PrintPalette.raised, control.hovered ? 1.4 : 1.1)
        border.width: control.primary ? 0 : 1
        border.color: Qt.tint(color, PrintPalette.alpha(PrintPalette.ink, 0.07))
    }
}
