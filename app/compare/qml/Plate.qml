// A dark ground for what is written over a picture; give it a contentItem.
import QtQuick
import QtQuick.Templates as T
import Velmora.Shell

T.Control {
    id: plate

    property real radius: 8
    property real shade: 0.8
    property color outline: "transparent"

    implicitWidth: Math.ceil(implicitContentWidth) + leftPadding + rightPadding
    implicitHeight: Math.ceil(implicitContentHeight) + topPadding + bottomPadding
    hoverEnabled: false
    background: Rectangle {
        radius: plate.radius
        color: PrintPalette.alpha("black", plate.shade)
        border.width: plate.outline.a > 0 ? 1 : 0
        border.color: plate.outline
    }
}
