// One line of editable text, with an optional leading icon.
import QtQuick
import QtQuick.Templates as T
import Velmora.Shell

T.TextField {
    id: control

    property string iconName

    implicitWidth: 200
    implicitHeight: 28
    leftPadding: iconName ? 27 : 9
    rightPadding: 9
    verticalAlignment: TextInput.AlignVCenter
    font.pixelSize: 13
    color: PrintPalette.ink
    selectionColor: PrintPalette.accent
    selectedTextColor: PrintPalette.paper
    selectByMouse: true
    opacity: enabled ? 1 : 0.4
    Accessible.name: placeholderText

    background: Rectangle {
        radius: 7
        color: PrintPalette.raised
        border.color: control.activeFocus ? PrintPalette.accent : Qt.tint(color, PrintPalette.line)

        Icon {
            x: 9
            anchors.verticalCenter: parent.verticalCenter
            name: control.iconName
            size: 12
            color: PrintPalette.faint
        }
        PlainText {
            x: control.leftPadding
            width: parent.width - x - control.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: !control.length && !control.preeditText
            text: control.placeholderText
            size: control.font.pixelSize
            color: PrintPalette.faint
            Accessible.ignored: true
        }
    }
}
