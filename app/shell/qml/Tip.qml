// Gives the item it stands in a tooltip. The bubble is made on first use, so long lists pay nothing for it.
import QtQuick
import QtQuick.Templates as T
import Velmora.Shell

HoverHandler {
    id: tip

    property string text
    property bool suppressed: false
    // Once suppressed it stays away until the pointer has left, so as not to cover what a click has opened.
    property bool dismissed: false
    readonly property bool wanted: hovered && !suppressed && !dismissed && text !== ""
    property T.ToolTip bubble
    readonly property Component bubbleComponent: T.ToolTip {
        x: Math.round((parent.width - width) / 2)
        y: parent.height + 7
        implicitWidth: Math.min(320, Math.ceil(implicitContentWidth) + leftPadding + rightPadding)
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        margins: 8
        horizontalPadding: 9
        verticalPadding: 6
        delay: 600
        closePolicy: T.Popup.CloseOnPressOutside
        contentItem: PlainText { text: tip.text; size: 12; wrapMode: Text.Wrap }
        background: FloatingPanel { radius: 6 }
    }

    onSuppressedChanged: dismissed = hovered
    onHoveredChanged: dismissed = false
    onWantedChanged: {
        if (!bubble)
            bubble = bubbleComponent.createObject(parent)
        bubble.visible = wanted
    }
}
