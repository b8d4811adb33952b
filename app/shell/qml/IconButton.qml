// A button that is only an icon. `text`, or else `tip`, is its accessible name.
import QtQuick
import Velmora.Shell

Pressable {
    id: control

    property string iconName
    property int size: 14
    property bool active: false
    property color color: active ? PrintPalette.accent : hovered ? PrintPalette.ink : PrintPalette.dim

    padding: 6
    contentItem: Item {
        implicitWidth: control.size
        implicitHeight: control.size

        Icon { anchors.centerIn: parent; name: control.iconName; size: control.size; color: control.color }
    }
    background: Rectangle {
        radius: control.radius
        color: control.active ? PrintPalette.alpha(PrintPalette.accent, 0.14) : PrintPalette.line
        visible: control.active || control.hovered
    }
}
