// The meter of a finished clip: its new size against the old.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

ColumnLayout {
    id: root

    required property var meter
    property color tint

    signal compareRequested()

    spacing: 5

    SizeMeter { Layout.fillWidth: true; fraction: root.meter.ratio; tint: root.tint }
    RowLayout {
        spacing: 10

        Figure { text: root.meter.sizes }
        Figure {
            Layout.fillWidth: true
            text: root.meter.change
            weight: Font.DemiBold
            color: root.meter.grew ? PrintPalette.warning : root.tint
        }
        Figure {
            text: root.meter.took
            color: PrintPalette.faint

            Tip { text: qsTr("Average speed for this clip, in frames compressed per second") }
        }
        TextButton {
            visible: root.meter.comparable
            text: qsTr("Compare")
            tip: qsTr("See the same spot in the original and the compressed file, side by side, up to 400%")
            size: 11
            weight: Font.DemiBold
            onClicked: root.compareRequested()
        }
    }
}
