// One clip in the film strip, with the state of its test render.
import QtQuick
import QtQuick.Layouts
import Velmora.Looks
import Velmora.Shell

Pressable {
    id: control

    required property var tile
    required property Looks looks
    property bool current: false

    component Mark: PlainText {
        size: 9
        weight: Font.Bold
    }

    objectName: "tile " + tile.name
    padding: 4
    radius: 8
    tip: tile.tip

    background: Rectangle {
        radius: control.radius
        color: control.current ? PrintPalette.alpha(PrintPalette.accent, 0.1)
                               : control.hovered ? PrintPalette.raised : "transparent"
        border { width: control.current ? 2 : 0; color: PrintPalette.accent }
    }
    contentItem: Column {
        spacing: 3

        ClipThumb {
            id: thumb
            width: 120
            looks: control.looks
            base: control.tile.thumb
            log: control.tile.thumbLog
            source: control.tile.source
            zoomable: false

            Rectangle {
                anchors { top: parent.top; right: parent.right; margins: 4 }
                visible: control.tile.running || control.tile.badgeIcon !== ""
                width: 18
                height: 18
                radius: 9
                color: control.tile.badgeColour

                Spinner { anchors.centerIn: parent; visible: control.tile.running; size: 12; color: "white" }
                Icon {
                    anchors.centerIn: parent
                    name: control.tile.badgeIcon
                    size: 12
                    color: parent.color.a < 1 ? "white" : PrintPalette.paper
                }
            }
        }
        RowLayout {
            width: thumb.width
            spacing: 4

            Mark { Layout.leftMargin: 2; text: control.tile.code; color: control.tile.levelColour }
            Mark { text: control.tile.format; color: control.tile.formatColour }
            Mark { visible: text !== ""; text: control.tile.conversion; color: control.tile.conversionColour }
            PlainText {
                Layout.fillWidth: true
                text: control.tile.name
                size: 10
                color: control.current ? PrintPalette.ink : PrintPalette.dim
                elide: Text.ElideMiddle
            }
        }
    }
}
