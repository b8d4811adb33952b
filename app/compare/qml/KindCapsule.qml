// Names the file type of a picture and what was done to it.
import QtQuick
import Velmora.Shell

Rectangle {
    id: capsule

    required property var kind

    implicitWidth: label.implicitWidth + 16
    implicitHeight: 18
    radius: 9
    // Opaque, to be read over a picture too.
    color: Qt.tint(PrintPalette.paper, PrintPalette.alpha(kind.colour, 0.16))
    border.color: Qt.tint(PrintPalette.paper, PrintPalette.alpha(kind.colour, 0.45))
    Accessible.role: Accessible.StaticText
    Accessible.name: kind.text

    IconLabel {
        id: label
        anchors.centerIn: parent
        iconName: capsule.kind.converted ? "arrow-repeat" : ""
        text: capsule.kind.text
        size: 10
        weight: Font.Bold
        color: capsule.kind.colour
    }
}
