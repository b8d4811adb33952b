// A modal panel in the middle of its window, sized by its one child.
import QtQuick
import QtQuick.Templates as T
import Velmora.Shell

T.Popup {
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    margins: 16
    padding: 22
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    background: FloatingPanel { radius: 12; color: PrintPalette.paper }
    T.Overlay.modal: Rectangle { color: PrintPalette.alpha("black", 0.55) }
}
