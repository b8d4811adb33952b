// What every button shares: tooltip, accessible name, keyboard focus and dimming. Give it a contentItem.
import QtQuick
import QtQuick.Templates as T
import Velmora.Shell

T.AbstractButton {
    id: control

    property string tip
    property real radius: 6

    implicitWidth: Math.max(implicitBackgroundWidth, Math.ceil(implicitContentWidth) + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, Math.ceil(implicitContentHeight) + topPadding + bottomPadding)
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    opacity: !enabled ? 0.4 : down ? 0.75 : 1
    Accessible.role: Accessible.Button
    Accessible.name: text || tip
    Accessible.description: tip
    Accessible.onPressAction: clicked()

    Tip { text: control.tip; suppressed: control.down }
    FocusRing { visible: control.visualFocus }
}
