// A small view of the whole frame that marks the part shown, and moves it.
import QtQuick
import Velmora.Compare
import Velmora.Looks
import Velmora.Shell

PictureArea {
    id: root

    required property CompareView view
    readonly property var player: view.panels.player

    objectName: "navigator"
    implicitWidth: 180
    implicitHeight: Math.round(implicitWidth / player.aspect)
    corner: 5
    color: PrintPalette.raised
    Accessible.role: Accessible.Graphic
    Accessible.name: help.text

    // With a radius it is scaled down properly, where a texture would shimmer.
    Picture { anchors.fill: parent; image: root.player.image; radius: root.corner }
    Rectangle {
        anchors.fill: parent
        radius: root.corner
        color: "transparent"
        border.color: PrintPalette.line
    }
    FramingOutline { part: root.player.outline }
    FramingOutline { visible: part.width > 0; part: root.player.outlineB; border.color: SideColours.right }

    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onReleased: mouse => root.view.actions.lookAt(Qt.point(mouse.x, mouse.y), Qt.rect(0, 0, width, height))
    }

    Tip { id: help; text: "Click to choose where to look" }
}
