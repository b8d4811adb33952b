// A small label on a wash of its own colour.
import QtQuick
import Velmora.Shell

Rectangle {
    id: badge

    property alias text: label.text
    property alias size: label.size
    property color tint: PrintPalette.dim

    implicitWidth: Math.ceil(label.implicitWidth) + 12
    implicitHeight: Math.ceil(label.implicitHeight) + 4
    radius: 4
    color: PrintPalette.alpha(tint, 0.12)

    PlainText { id: label; anchors.centerIn: parent; size: 10; weight: Font.DemiBold; color: badge.tint }
}
