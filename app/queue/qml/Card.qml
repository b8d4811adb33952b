// A rounded panel around a column.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

Rectangle {
    id: root

    default property alias content: column.data
    property alias spacing: column.spacing
    property int padding: 12

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * padding
    radius: 9
    color: PrintPalette.panel

    ColumnLayout {
        id: column
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: 10
    }
}
