// Beside a thumbnail: the large preview, with the controls of its look.
import QtQuick
import QtQuick.Layouts
import Velmora.Looks
import Velmora.Shell

Popover {
    id: popover

    required property ClipPreview small
    readonly property bool hasClip: small.source !== ""

    x: parent.width + 10
    y: Math.round((parent.height - height) / 2)
    padding: 12
    contentWidth: 640
    contentHeight: column.implicitHeight

    ColumnLayout {
        id: column
        objectName: "enlargedPreview"
        width: popover.contentWidth
        spacing: 8

        ClipPreview {
            id: preview
            looks: popover.small.looks
            source: popover.small.source
            base: popover.small.base
            log: popover.small.log
            large: true
        }

        Picture {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitWidth > 0 ? Math.round(column.width * implicitHeight / implicitWidth) : 0
            image: preview.hasImage ? preview.image : popover.small.image
            radius: 5
        }

        GridLayout {
            visible: popover.hasClip
            columns: 2
            columnSpacing: 16
            rowSpacing: 2

            PlainText { text: "This clip"; size: 11; weight: Font.DemiBold; color: PrintPalette.dim }
            ExposureSlider { looks: preview.looks; source: preview.source; sliderWidth: 110; nameWidth: 32 }
            WhiteBalanceSliders {
                Layout.row: 1
                Layout.column: 1
                looks: preview.looks
                source: preview.source
                sliderWidth: 110
                nameWidth: 32
            }
        }

        RowLayout {
            spacing: 10

            ThumbLookPicker { looks: preview.looks }
            ClipLookBadge { visible: popover.hasClip; looks: preview.looks; source: preview.source }
            PlainText {
                Layout.fillWidth: true
                Layout.preferredHeight: 30  // two lines, so that a new look moves nothing
                text: preview.caption
                size: 11
                color: PrintPalette.dim
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
        }

        PlainText {
            text: "The camera’s own preview of this clip. It doesn’t change your files."
            size: 10
            color: PrintPalette.faint
        }
    }
}
