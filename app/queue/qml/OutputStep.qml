// Step 3: resolution, file type and extras.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

Step {
    id: root

    required property TamberView view
    readonly property var step: view.output

    // A caption, and the controls beside it.
    component Line: RowLayout {
        id: line

        default property alias controls: column.data
        property alias caption: label.text
        property int firstRowHeight: 30

        spacing: 8

        data: [
            PlainText {
                id: label
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 64
                Layout.preferredHeight: line.firstRowHeight
                size: 12
                color: PrintPalette.dim
                verticalAlignment: Text.AlignVCenter
            },
            ColumnLayout { id: column; spacing: 8 },
            LayoutRefresh { layout: line }
        ]
    }

    component Segments: SegmentedControl { Layout.fillWidth: true; implicitHeight: 30 }

    component Option: VelmoraCheckBox {
        required property var option

        Layout.fillWidth: true
        visible: option.offered
        value: option.value
        size: 12
    }

    number: 3
    title: qsTr("Output")
    detail: qsTr("Resolution, file type and extras")

    Line {
        caption: qsTr("Resolution")
        visible: root.step.resolutions.length > 0

        Segments {
            label: qsTr("Resolution")
            choices: root.step.resolutions
            value: root.step.resolution
            onPicked: resolution => root.view.send("resolution", {resolution})
        }
        Note { text: root.step.resolutionNote }
    }
    Line {
        caption: qsTr("File type")

        Segments {
            label: qsTr("File type")
            choices: root.step.formats
            value: root.step.format
            onPicked: format => root.view.send("format", {format})
        }
        Note { text: root.step.formatNote }
        Option {
            option: root.step.convertOnly
            text: qsTr("Convert only, don’t compress")
            tip: qsTr("Converts without a compression level, at the finest setting that keeps the file about the size of the original.")
            onPicked: only => root.view.setConvertOnly(only)
        }
    }
    Line {
        caption: qsTr("Extras")
        firstRowHeight: 16

        Option {
            option: root.step.proxy
            text: qsTr("HD edit proxy (still RAW)")
            tip: qsTr("Also makes a small HD proxy of each clip in a Proxy folder, for offline editing.")
            onPicked: enabled => root.view.send("proxy", {enabled})
        }
        Option {
            option: root.step.backupRaw
            text: qsTr("Back up the original RAW (checked copy)")
            tip: qsTr("Copies each original RAW file into an “Original RAW” folder and checks every copy, so a card can be reused once the batch is done.")
            onPicked: enabled => root.view.send("backup_raw", {enabled})
        }
        Option {
            option: root.step.copyOthers
            text: qsTr("Copy other files from added folders")
            tip: qsTr("Archive mode: after compressing, copy every other file from the added folders (photos, audio, sidecars), keeping the folder structure, and check each copy.")
            onPicked: enabled => root.view.send("copy_others", {enabled})
        }
        Note {
            visible: !root.step.proxy.offered && !root.step.backupRaw.offered && !root.step.copyOthers.offered
            text: qsTr("None for this batch")
            size: 12
            color: PrintPalette.faint
        }
    }
}
