// A horizontal slider, filled from `origin` to its value. Bind `value` and act on `moved`.
import QtQuick
import QtQuick.Templates as T
import Velmora.Shell

T.Slider {
    id: control

    property real origin: from
    property color tint: PrintPalette.accent
    property string tip
    property string label  // the accessible name
    readonly property real originPosition: to > from ? (origin - from) / (to - from) : 0

    implicitWidth: 140
    implicitHeight: 20
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    opacity: enabled ? 1 : 0.4
    Accessible.name: label || tip

    background: Rectangle {
        x: control.leftPadding + control.handle.width / 2
        y: Math.round((control.height - height) / 2)
        width: control.availableWidth - control.handle.width
        height: 4
        radius: 2
        color: PrintPalette.alpha(PrintPalette.faint, 0.4)

        Rectangle {
            x: Math.min(control.originPosition, control.position) * parent.width
            width: Math.abs(control.position - control.originPosition) * parent.width
            height: parent.height
            radius: 2
            color: control.tint
        }
    }
    handle: Rectangle {
        x: control.leftPadding + Math.round(control.position * (control.availableWidth - width))
        y: Math.round((control.height - height) / 2)
        width: 14
        height: 14
        radius: 7
        color: control.pressed || control.hovered ? "white" : PrintPalette.ink

        FocusRing { visible: control.visualFocus }
    }

    Tip { text: control.tip; suppressed: control.pressed }
}
