// Both pictures in one area: the left one up to a divider that follows the pointer.
import QtQuick
import Velmora.Compare
import Velmora.Shell

Column {
    id: root

    required property CompareView view
    readonly property var viewer: view.panels.viewer

    spacing: 6

    Row {
        spacing: 12

        PaneLabel { width: area.width / 2 - 6; pane: root.viewer.left }
        PaneLabel { width: area.width / 2 - 6; pane: root.viewer.right; trailing: true }
    }

    PictureArea {
        id: area
        objectName: "split"
        width: root.viewer.paneSize.width
        height: root.viewer.paneSize.height

        PanePicture { pane: root.viewer.right; smooth: root.viewer.smooth }
        Rectangle {
            id: leftPart
            width: Math.round(area.width * root.viewer.divider)
            height: area.height
            color: area.color
            clip: true

            PanePicture { pane: root.viewer.left; smooth: root.viewer.smooth }
        }
        Rectangle {
            objectName: "divider"
            x: leftPart.width - 1
            width: 2
            height: area.height
            color: PrintPalette.accent
        }
        PanePointer {
            actions: root.view.actions
            side: Compare.Right
            cursorShape: root.viewer.picking ? Qt.CrossCursor : Qt.SplitHCursor
        }
        PinMarkers { markers: root.viewer.left.markers; ring: SideColours.left }
        PinMarkers { markers: root.viewer.right.markers; ring: SideColours.right }
        FrameSizeChip { chip: root.viewer.left.chip }
        FrameSizeChip { chip: root.viewer.right.chip; trailing: true }
    }
}
