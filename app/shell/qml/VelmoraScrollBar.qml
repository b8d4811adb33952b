// A slim scroll bar, visible whenever there is something to scroll to.
import QtQuick
import QtQuick.Templates as T
import Velmora.Shell

T.ScrollBar {
    id: control

    implicitWidth: 12
    implicitHeight: 12
    padding: 3
    minimumSize: 0.06
    hoverEnabled: true
    visible: size > 0 && size < 0.999
    contentItem: Rectangle {
        radius: 3
        color: PrintPalette.alpha(PrintPalette.ink, control.pressed || control.hovered ? 0.4 : 0.18)
    }
}
