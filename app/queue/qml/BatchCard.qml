// The live figures of the running batch.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

Card {
    id: root

    required property var card

    component Readout: ColumnLayout {
        id: readout

        property string label
        property var figures

        Layout.preferredWidth: 1
        spacing: 2

        PlainText {
            text: readout.label
            size: 9
            weight: Font.Bold
            font.letterSpacing: 1.2
            color: PrintPalette.faint
        }
        PlainText {
            Layout.fillWidth: true
            Layout.preferredHeight: 22
            text: readout.figures.value
            size: 18
            weight: Font.Bold
            font.letterSpacing: -0.3
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
        }
        PlainText {
            Layout.fillWidth: true
            Layout.preferredHeight: 13
            text: readout.figures.note
            size: 10
            color: PrintPalette.dim
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
        }
    }

    radius: 10
    spacing: 9
    color: PrintPalette.alpha(PrintPalette.paper, 0.7)
    Accessible.role: Accessible.Grouping
    Accessible.name: card.name

    RowLayout {
        PlainText { Layout.fillWidth: true; text: root.card.position; size: 12; weight: Font.DemiBold }
        PlainText { text: root.card.share; size: 12; weight: Font.DemiBold; color: PrintPalette.accent }
    }
    SizeMeter { Layout.fillWidth: true; implicitHeight: 9; fraction: root.card.fraction; afterglow: true }
    RowLayout {
        spacing: 8

        Readout { label: qsTr("SPEED"); figures: root.card.speed }
        Readout { label: qsTr("TIME LEFT"); figures: root.card.timeLeft }
        Readout { label: qsTr("WRITTEN"); figures: root.card.written }
    }
    Tip {
        text: qsTr("Speed is frames compressed per second. “Real time” compares it with the clip’s own frame rate: 2× means a minute of footage takes 30 seconds.")
    }
}
