// The last error, which can be selected and copied. Beyond four lines it scrolls.
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmora.Queue
import Velmora.Shell

RowLayout {
    property alias text: message.text

    visible: text !== ""
    spacing: 7

    Icon {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 1
        name: "exclamation-triangle"
        size: 12
        color: message.color
    }
    Flickable {
        Layout.fillWidth: true
        implicitHeight: contentHeight * Math.min(1, 4 / Math.max(1, message.lineCount))
        contentHeight: message.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: VelmoraScrollBar {}

        TextEdit {
            id: message
            width: parent.width - 10
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.pixelSize: 11
            color: PrintPalette.warning
            selectionColor: PrintPalette.warning
            selectedTextColor: PrintPalette.paper
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
}
