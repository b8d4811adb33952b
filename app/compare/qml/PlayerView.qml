// The original while a frame is being chosen. A click chooses where the comparison will look.
import QtQuick
import Velmora.Compare
import Velmora.Looks
import Velmora.Shell

PictureArea {
    id: root

    required property CompareView view
    readonly property var player: view.panels.player
    readonly property rect fitted: view.actions.fittedRect(Qt.size(width, height), player.aspect)

    objectName: "player"
    corner: 8

    Picture {
        x: Math.round(root.fitted.x)
        y: Math.round(root.fitted.y)
        width: Math.round(root.fitted.width)
        height: Math.round(root.fitted.height)
        visible: root.player.hasImage
        image: root.player.image

        FramingOutline { part: root.player.outline; smallest: Qt.size(10, 8) }
    }

    Column {
        anchors.centerIn: parent
        visible: root.player.decoding
        spacing: 8

        Spinner { anchors.horizontalCenter: parent.horizontalCenter; size: 22 }
        PlainText { text: "Decoding the clip…"; size: 12; color: PrintPalette.dim }
    }

    Column {
        x: 8
        y: 8
        spacing: 6

        KindCapsule { kind: root.player.kind }
        Plate {
            visible: root.player.problem !== ""
            width: Math.min(implicitWidth, root.width - 16)
            horizontalPadding: 8
            verticalPadding: 5
            contentItem: PlainText {
                text: root.player.problem
                size: 11
                color: PrintPalette.warning
                wrapMode: Text.Wrap
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onReleased: mouse => root.view.actions.lookAt(Qt.point(mouse.x, mouse.y), root.fitted)
    }
}
