// A raised button with a chevron that drops down the `menu` it is given.
import QtQuick
import Velmora.Shell

Pressable {
    id: control

    property VelmoraMenu menu
    property int size: 12
    property color color: PrintPalette.ink
    property bool flat: false

    leftPadding: flat ? 6 : 10
    rightPadding: leftPadding + 15
    onClicked: menu.toggleBelow(control)
    Accessible.role: Accessible.ButtonMenu

    contentItem: PlainText {
        text: control.text
        size: control.size
        weight: Font.Medium
        color: control.color
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    indicator: Icon {
        x: control.width - width - control.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron-down"
        size: 10
        color: PrintPalette.dim
    }
    background: Rectangle {
        implicitHeight: control.size + 14
        visible: !control.flat || control.hovered
        radius: control.radius
        color: Qt.lighter(PrintPalette.raised, control.hovered ? 1.4 : 1.1)
        border.color: Qt.tint(color, PrintPalette.alpha(PrintPalette.ink, 0.07))
    }
}
