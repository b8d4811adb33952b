// Marks the part of the frame that a comparison shows, on a parent that shows the whole frame.
import QtQuick
import Velmora.Shell

Rectangle {
    required property rect part  // in unit coordinates
    property size smallest: Qt.size(6, 5)

    x: part.x * parent.width
    y: part.y * parent.height
    width: Math.max(part.width * parent.width, smallest.width)
    height: Math.max(part.height * parent.height, smallest.height)
    color: "transparent"
    border { width: 1.5; color: PrintPalette.accent }
}
