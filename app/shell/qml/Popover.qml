// A floating panel under its parent, sized by its one child.
import QtQuick
import QtQuick.Templates as T
import Velmora.Shell

T.Popup {
    x: Math.round((parent.width - width) / 2)
    y: parent.height + 6
    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    margins: 10
    padding: 14
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
    background: FloatingPanel { radius: 10 }
}
