// Black ground with rounded corners, for a picture and whatever lies over it.
import QtQuick
import Velmora.Shell

Rectangle {
    id: area

    property int corner: 6

    color: "black"
    clip: true

    // Rounds the corners by covering them, which costs nothing for each new picture.
    Rectangle {
        z: 1
        anchors { fill: parent; margins: -area.corner }
        radius: 2 * area.corner
        color: "transparent"
        border { width: area.corner; color: PrintPalette.paper }
    }
}
