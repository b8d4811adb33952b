// A thin rule; give it its length.
import QtQuick
import Velmora.Shell

Rectangle {
    implicitWidth: 1
    implicitHeight: 1
    color: PrintPalette.line
}
