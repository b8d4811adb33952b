// A switch with its label on the left. It shows `value` and only asks, through `picked`, for the other one.
import QtQuick
import Velmora.Shell

Pressable {
    id: control

    property bool value: false
    property int size: 13
    property color tint: PrintPalette.accent

    signal picked(bool value)

    implicitHeight: Math.max(20, implicitContentHeight)
    rightPadding: track.width + (text ? 10 : 0)
    onClicked: picked(!value)
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: value

    contentItem: PlainText {
        text: control.text
        size: control.size
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    indicator: Rectangle {
        id: track
        x: control.width - width
        y: Math.round((control.height - height) / 2)
        width: 32
        height: 18
        radius: 9
        color: control.value ? control.tint : Qt.lighter(PrintPalette.raised, control.hovered ? 1.8 : 1.55)

        Rectangle {
            x: control.value ? 16 : 2
            y: 2
            width: 14
            height: 14
            radius: 7
            color: control.value ? PrintPalette.paper : PrintPalette.dim

            Behavior on x { NumberAnimation { duration: 110; easing.type: Easing.OutCubic } }
        }
    }
}
