// A text behind a dot in the colour of the picture that it speaks of.
import QtQuick
import Velmora.Shell

Row {
    property alias key: dot.color
    property alias text: label.text
    property alias size: label.size
    property alias color: label.color
    property alias font: label.font

    spacing: 5

    Rectangle { id: dot; anchors.verticalCenter: parent.verticalCenter; width: 7; height: 7; radius: 3.5 }
    PlainText { id: label; size: 11; color: "white" }
}
