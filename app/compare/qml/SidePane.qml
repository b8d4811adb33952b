// One of the two pictures side by side. A click centres the framing on its spot.
import QtQuick
import Velmora.Compare

Column {
    id: root

    required property CompareView view
    required property var pane
    readonly property var viewer: view.panels.viewer

    spacing: 6

    PaneLabel { width: area.width; pane: root.pane }

    PictureArea {
        id: area
        objectName: "area"
        width: root.viewer.paneSize.width
        height: root.viewer.paneSize.height

        PanePicture { pane: root.pane; smooth: root.viewer.smooth }
        PanePointer {
            actions: root.view.actions
            side: root.pane.side
            cursorShape: root.viewer.picking ? Qt.CrossCursor : Qt.ArrowCursor
        }
        PinMarkers { markers: root.pane.markers }
        FrameSizeChip { chip: root.pane.chip }
    }
}
