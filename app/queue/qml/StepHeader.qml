// The numbered heading of a step. What is put into it stands beside the title.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

RowLayout {
    id: root

    default property alias actions: titleLine.data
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
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: titleLine.children.length > 1 ? 5 : 0
        text: root.number
        size: 32
        font.family: PrintPalette.serif
        color: root.muted ? PrintPalette.faint : PrintPalette.step(root.number)
        horizontalAlignment: Text.AlignHCenter
        Accessible.ignored: true
    }
    ColumnLayout {
        spacing: 3

        RowLayout {
            id: titleLine
            spacing: 8

            PlainText {
                Layout.fillWidth: true
                text: root.title
                size: 15
                weight: Font.DemiBold
                Accessible.ignored: true
            }
        }
        Note {
            text: root.detail
            size: 12
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
