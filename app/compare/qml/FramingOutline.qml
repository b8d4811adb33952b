// Marks the part of the frame that a comparison shows, on a parent that shows the whole frame.
import QtQuick
import Velmora.Shell

Rectangle {
    required property rect part  // in unit coordinates
    property size smallest: Qt.size(6, 5)

    x: Math.round(part.x * parent.width)
    y: Math.round(part.y * parent.height)
    width: Math.max(Math.round(part.width * parent.width), smallest.width)
    height: Math.max(Math.round(part.height * parent.height), smallest.height)
    color: "transparent"
    border { width: 2; color: PrintPalette.accent }
}
