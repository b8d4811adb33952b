// A check box, or with `radio` one of a group. It shows `value` and only asks, through `picked`, for another.
import QtQuick
import Velmora.Shell

Pressable {
    id: control

    property bool value: false
    property bool radio: false
    property int size: 13
    property color tint: PrintPalette.accent

    signal picked(bool value)

    implicitHeight: Math.max(box.height, implicitContentHeight)
    radius: 4
    leftPadding: box.width + (text ? 8 : 0)
    onClicked: picked(radio || !value)
    Accessible.role: radio ? Accessible.RadioButton : Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: value

    contentItem: PlainText { text: control.text; size: control.size; wrapMode: Text.Wrap; Accessible.ignored: true }
    indicator: Rectangle {
        id: box
        width: 16
        height: 16
        radius: control.radio ? 8 : 4
        color: control.value ? control.tint : PrintPalette.raised
        border.width: control.value ? 0 : 1
        border.color: control.hovered ? PrintPalette.dim : PrintPalette.faint

        Icon {
            anchors.centerIn: parent
            visible: control.value
            name: control.radio ? "circle-fill" : "check-lg"
            size: control.radio ? 6 : 14
            color: PrintPalette.paper
        }
    }
}
