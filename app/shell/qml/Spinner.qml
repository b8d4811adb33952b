// Says that work of unknown length is going on.
import QtQuick
import Velmora.Shell

Item {
    id: spinner

    property int size: 14
    property color color: PrintPalette.dim
    property int lead: 0
    readonly property int spokes: 8

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Indicator
    Accessible.name: qsTr("Working")

    Timer {
        running: spinner.visible
        repeat: true
        interval: 100
        onTriggered: spinner.lead = (spinner.lead + 1) % spinner.spokes
    }
    Repeater {
        model: spinner.spokes

        Rectangle {
            id: spoke

            required property int index

            x: (spinner.width - width) / 2
            y: (spinner.height - spinner.size) / 2
            width: spinner.size / 8
            height: spinner.size * 0.3
            radius: width / 2
            antialiasing: true
            color: spinner.color
            opacity: 1 - 0.11 * ((spinner.lead - index + spinner.spokes) % spinner.spokes)
            transform: Rotation {
                origin { x: spoke.width / 2; y: spinner.size / 2 }
                angle: 360 * spoke.index / spinner.spokes
            }
        }
    }
}
