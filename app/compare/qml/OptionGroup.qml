// Controls that belong together, behind an optional caption and followed by some air.
import QtQuick
import QtQuick.Layouts
import Velmora.Shell

Item {
    default property alias controls: row.data
    property alias caption: label.text

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 24

    RowLayout {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        PlainText { id: label; visible: text !== ""; size: 12; color: PrintPalette.dim }
    }
}
