// The viewing LUT of one camera log: an entry of LUTSettings.rows.
import QtQuick
import QtQuick.Layouts
import Velmora.Shell

Item {
    id: row

    property var lut

    signal chooseRequested()
    signal removeRequested()

    objectName: "lut " + lut.codec
    implicitHeight: line.implicitHeight + 16

    RowLayout {
        id: line
        anchors { left: parent.left; right: parent.right; margins: 10; verticalCenter: parent.verticalCenter }
        spacing: 10

        CodecBadge { Layout.minimumWidth: 52; badge: row.lut?.badge }

        ColumnLayout {
            spacing: 2

            PlainText {
                Layout.fillWidth: true
                text: row.lut.title ?? ""
                size: 12
                color: row.lut.installed ? PrintPalette.ink : PrintPalette.dim
                elide: Text.ElideMiddle
            }
            PlainText {
                Layout.fillWidth: true
                text: row.lut.detail ?? ""
                size: 10
                color: PrintPalette.faint
                wrapMode: Text.Wrap
            }
        }

        TextButton {
            text: "Get it"
            color: PrintPalette.sky
            Accessible.role: Accessible.Link
            onClicked: Qt.openUrlExternally(row.lut.page)
        }
        VelmoraButton { text: row.lut.chooseText ?? ""; onClicked: row.chooseRequested() }
        TextButton { visible: row.lut.installed ?? false; text: "Remove"; onClicked: row.removeRequested() }
    }
}
