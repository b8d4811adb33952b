// A small explanation that wraps onto as many lines as it needs, and takes no room while it is empty.
import QtQuick
import QtQuick.Layouts
import Velmora.Shell

PlainText {
    Layout.fillWidth: true
    visible: text !== ""
    size: 11
    color: PrintPalette.dim
    lineHeight: 1.1
    wrapMode: Text.Wrap
}
