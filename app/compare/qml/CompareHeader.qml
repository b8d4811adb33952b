// Names the clip and its sizes, and holds the choices for a test render.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Shell

ColumnLayout {
    id: root

    required property CompareView view
    readonly property var header: view.panels.header

    signal done()

    Layout.fillHeight: false
    Layout.bottomMargin: 2
    spacing: 2

    RowLayout {
        spacing: 0

        PlainText {
            Layout.fillWidth: true
            text: root.header.title
            size: 18
            weight: Font.DemiBold
            Accessible.role: Accessible.Heading
        }
        TestPickerButton {
            visible: root.header.canResize
            caption: "Size"
            picker: root.header.resolution
            help: "Test this clip at 4K from 6K (4032 × 2268, still RAW) and compare it with the 6K original. "
                  + "The 4K picture is scaled to the 6K one so both show the same area; "
                  + "Native pixels shows each at its own pixel size."
            onPicked: id => root.view.actions.chooseResolution(id)
        }
        TestPickerButton {
            caption: "File type"
            picker: root.header.format
            help: "Try this clip as the other file type: N-RAW converted to R3D NE, or R3D NE to N-RAW. "
                  + "Test this frame to see the converted file next to the original. To check the conversion "
                  + "against a real camera file, also pick that clip under Compare against."
            onPicked: id => root.view.actions.chooseFormat(id)
        }
        TestPickerButton {
            caption: "Level"
            picker: root.header.level
            help: "Try another level on this clip: pick it, then Test this frame. "
                  + "The queue keeps its level until you choose Use for this clip."
            onPicked: id => root.view.actions.chooseLevel(id)
        }
        VelmoraButton { Layout.preferredHeight: 28; text: "Done"; onClicked: root.done() }
    }

    RowLayout {
        spacing: 14

        ColumnLayout {
            spacing: 2

            PlainText { Layout.fillWidth: true; text: root.header.details; size: 12; color: PrintPalette.dim }
            // Keeps its line while empty, so that the pictures stay in place.
            PlainText {
                objectName: "sizeLine"
                Layout.fillWidth: true
                Layout.maximumWidth: Math.ceil(implicitWidth)
                text: root.header.sizeLine
                size: 12
                weight: Font.DemiBold
                color: root.header.levelColour

                Tip {
                    text: "Sizes as stored in the two files: the original frame and the same frame after "
                          + "compression. Read from the files themselves, not estimated."
                }
            }
        }
        VelmoraButton {
            objectName: "useForClip"
            Layout.alignment: Qt.AlignBottom
            visible: text !== ""
            enabled: root.header.useEnabled
            small: true
            primary: root.header.usePrimary
            text: root.header.useLabel
            tip: root.header.useTip
            onClicked: root.view.actions.useForClip()
        }
    }
}
