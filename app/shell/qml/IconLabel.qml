// An optional icon and a text, centred together; the text gives way when room is short.
import QtQuick
import Velmora.Shell

Item {
    id: root

    property alias iconName: icon.name
    property alias text: label.text
    property alias size: label.size
    property alias weight: label.weight
    property alias color: label.color
    readonly property int iconRoom: iconName ? icon.size + (text ? 6 : 0) : 0

    implicitWidth: iconRoom + Math.ceil(label.implicitWidth)
    implicitHeight: label.implicitHeight

    Icon {
        id: icon
        x: Math.max(0, Math.round((root.width - root.implicitWidth) / 2))
        anchors.verticalCenter: parent.verticalCenter
        size: label.size
        color: label.color
    }
    PlainText {
        id: label
        x: icon.x + root.iconRoom
        width: root.width - x
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true
    }
}
