// A colour picker's number on a disc of its colour.
import QtQuick
import Velmora.Shell

Rectangle {
    id: disc

    property int number
    property int size: 16

    implicitWidth: size
    implicitHeight: size
    radius: size / 2

    PlainText {
        anchors.centerIn: parent
        text: disc.number
        size: disc.size * 0.7
        weight: Font.ExtraBold
        color: "black"
    }
}
