// The numbered heading of a step.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

RowLayout {
    id: root

    property int number
    property string title
    property string detail
    property bool muted: false

    Layout.fillWidth: true
    spacing: 12
    Accessible.role: Accessible.Heading
    Accessible.name: [number, title, detail].join(", ")

    PlainText {
        Layout.minimumWidth: 18
        text: root.number
        size: 32
        font.family: PrintPalette.serif
        color: root.muted ? PrintPalette.faint : PrintPalette.step(root.number)
        horizontalAlignment: Text.AlignHCenter
        Accessible.ignored: true
    }
    ColumnLayout {
        spacing: 2

        PlainText { text: root.title; size: 15; weight: Font.DemiBold; Accessible.ignored: true }
        Note { text: root.detail; size: 12; maximumLineCount: 2; elide: Text.ElideRight; Accessible.ignored: true }
    }
}
