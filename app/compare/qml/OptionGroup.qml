// Controls that belong together, behind an optional caption and followed by some air.
import QtQuick
import QtQuick.Layouts
import Velmora.Shell

Item {
    id: group

    default property alias controls: row.data
    property alias caption: label.text
    property bool leads: false  // it begins a line, and its controls align with those of the other lines

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 24

    RowLayout {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        PlainText {
            id: label
            Layout.minimumWidth: group.leads ? 56 : 0
            visible: text !== ""
            size: 12
            color: PrintPalette.dim
        }
    }
}
