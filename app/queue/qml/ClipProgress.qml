// The meter of the clip that is being compressed.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

ColumnLayout {
    id: root

    required property var meter

    spacing: 5

    SizeMeter { Layout.fillWidth: true; implicitHeight: 6; fraction: root.meter.fraction; afterglow: true }
    RowLayout {
        spacing: 12

        Figure { text: root.meter.percent; weight: Font.DemiBold }
        Figure { text: root.meter.frame }
        Figure {
            text: root.meter.speed
            weight: Font.DemiBold
            color: root.meter.paused ? PrintPalette.warning : PrintPalette.accent
        }
        Figure { text: root.meter.elapsed }
        Figure { Layout.fillWidth: true; visible: true; text: root.meter.left }
    }
    RowLayout {
        spacing: 12

        Figure { text: root.meter.written }
        Figure { text: root.meter.heading }
        Figure {
            Layout.fillWidth: true
            text: root.meter.activity
            color: PrintPalette.faint
            horizontalAlignment: Text.AlignRight
        }
    }
}
