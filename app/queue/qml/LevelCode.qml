// A level's code, such as VL-MQ, on a wash of the level's colour.
import QtQuick
import Velmora.Queue
import Velmora.Shell

Rectangle {
    id: root

    property alias text: label.text
    property alias size: label.size
    property color tint
    property real wash: 0.18

    implicitWidth: Math.ceil(label.implicitWidth) + size
    implicitHeight: Math.ceil(label.implicitHeight) + 3
    radius: 4
    color: PrintPalette.alpha(tint, wash)

    PlainText {
        id: label
        anchors.centerIn: parent
        size: 10
        weight: Font.Bold
        font.family: PrintPalette.mono
        color: root.tint
    }
}
