// How far the two pictures are apart, amplified, with its statistics.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Looks
import Velmora.Shell

Column {
    id: root

    required property var viewer

    spacing: 6

    RowLayout {
        width: area.width
        height: 18

        SectionTitle { Layout.fillWidth: true; text: root.viewer.differenceCaption }
        PlainText { text: root.viewer.differenceStats; size: 11; color: PrintPalette.dim }
    }

    PictureArea {
        id: area
        width: root.viewer.paneSize.width
        height: root.viewer.paneSize.height

        Picture { anchors.fill: parent; image: root.viewer.difference; fillMode: Picture.Fit; smooth: false }
        PlainText { anchors.centerIn: parent; text: root.viewer.noDifference; color: PrintPalette.warning }
        FrameSizeChip { chip: root.viewer.left.chip }
        FrameSizeChip { chip: root.viewer.right.chip; trailing: true }
    }
}
