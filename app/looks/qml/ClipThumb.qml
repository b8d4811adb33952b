// The camera's preview of a clip, 16:9. A click opens the enlarged preview, unless it is not `zoomable`:
// then clicks pass through.
import QtQuick
import Velmora.Looks
import Velmora.Shell

Rectangle {
    id: thumb

    property alias looks: preview.looks
    property alias base: preview.base
    property alias log: preview.log
    property alias source: preview.source
    property bool zoomable: true

    implicitWidth: 96
    implicitHeight: width * 9 / 16
    radius: 5
    color: PrintPalette.raised
    Accessible.ignored: true

    // A list hands its rows on to other clips.
    onBaseChanged: enlarged.active = false

    ClipPreview { id: preview }

    Icon { anchors.centerIn: parent; visible: !preview.hasImage; name: "film"; color: PrintPalette.faint }
    Picture { anchors.fill: parent; image: preview.image; fillMode: Picture.Fill; radius: thumb.radius }
    Rectangle { anchors.fill: parent; radius: thumb.radius; color: "transparent"; border.color: PrintPalette.line }

    Pressable {
        objectName: "enlarge"
        anchors.fill: parent
        visible: thumb.zoomable && preview.hasImage
        radius: thumb.radius
        Accessible.ignored: true
        onClicked: enlarged.active = true
    }

    Loader {
        id: enlarged
        active: false
        sourceComponent: EnlargedPreview { parent: thumb; small: preview }
        onLoaded: item.open()

        Connections {
            target: enlarged.item
            function onClosed() { enlarged.active = false }
        }
    }

    // One that is not zoomable is part of something else, whose own tip says what a click does there.
    Tip { text: thumb.zoomable ? preview.tip : ""; suppressed: enlarged.active }
}
