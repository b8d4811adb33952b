// One side's colour pickers on its picture. `ring` tells the sides apart where they share an area.
import QtQuick
import Velmora.Compare
import Velmora.Shell

Repeater {
    id: root

    required property var markers
    property color ring: "transparent"

    component Ring: Rectangle {
        anchors.centerIn: parent
        height: width
        radius: width / 2
        color: "transparent"
    }

    model: markers.length

    Item {
        id: pin

        required property int index
        readonly property var marker: root.markers[index]
        readonly property color colour: marker?.colour ?? "transparent"

        x: Math.round(marker?.location.x ?? 0)
        y: Math.round(marker?.location.y ?? 0)

        Ring { width: 20; border { width: 4; color: PrintPalette.alpha("black", 0.7) } }
        Ring { width: 18; border { width: 2; color: pin.colour } }
        Ring { width: 26; border { width: 1.5; color: root.ring } }
        Rectangle { anchors.centerIn: parent; width: 2; height: 2; color: pin.colour }
        PinNumber { x: 7; y: -20; size: 14; number: pin.marker?.number ?? 0; color: pin.colour }
    }
}
