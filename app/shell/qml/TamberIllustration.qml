// Decoration for the empty clip list: one frame of a sunset, and its lighter copy in front of it.
import QtQuick
import Velmora.Shell

Item {
    id: root

    component Shot: Rectangle {
        id: shot

        readonly property real unit: width / 100

        height: Math.round(68 * unit)
        radius: 4 * unit
        color: PrintPalette.raised
        border.color: Qt.tint(color, PrintPalette.alpha(PrintPalette.ink, 0.14))

        Repeater {
            model: 18

            Rectangle {
                required property int index

                x: Math.round((5.5 + 10.5 * (index % 9)) * shot.unit)
                y: Math.round((index < 9 ? 3 : 61.5) * shot.unit)
                width: Math.round(5 * shot.unit)
                height: Math.round(3.5 * shot.unit)
                radius: shot.unit
                color: PrintPalette.paper
            }
        }
        Rectangle {
            id: sky
            x: Math.round(4 * shot.unit)
            y: Math.round(9.5 * shot.unit)
            width: shot.width - 2 * x
            height: Math.round(31 * shot.unit)
            clip: true
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.darker(PrintPalette.violet, 2.4) }
                GradientStop { position: 0.75; color: Qt.darker(PrintPalette.coral, 1.15) }
                GradientStop { position: 1; color: PrintPalette.warning }
            }

            Rectangle {
                anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.bottom }
                width: 30 * shot.unit
                height: width
                radius: width / 2
                color: Qt.lighter(PrintPalette.accent, 1.2)
            }
        }
        Rectangle {
            anchors { top: sky.bottom; left: sky.left; right: sky.right; bottom: shot.bottom; bottomMargin: sky.y }
            color: Qt.darker(PrintPalette.violet, 5.5)

            Repeater {
                model: [PrintPalette.accent, PrintPalette.coral, PrintPalette.violet]

                Rectangle {
                    required property int index
                    required property color modelData

                    anchors.horizontalCenter: parent.horizontalCenter
                    y: Math.round((2.5 + 4.5 * index) * shot.unit)
                    width: (26 - 9 * index) * shot.unit
                    height: Math.round(1.8 * shot.unit)
                    radius: height / 2
                    color: modelData
                }
            }
        }
    }

    Accessible.ignored: true

    Shot { width: Math.round(0.76 * root.width) }
    Shot {
        anchors { right: parent.right; bottom: parent.bottom }
        width: Math.round(0.42 * root.width)
        border.color: PrintPalette.accent
    }
}
