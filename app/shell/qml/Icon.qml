// A tinted Bootstrap icon; its name must be among the ICONS of a velmora_qml() call.
import QtQuick
import Velmora.Shell

Image {
    property string name
    property color color: PrintPalette.ink
    property int size: 14

    source: name ? "image://icon/" + name + "/" + color.toString().slice(1) : ""
    sourceSize: Qt.size(size, size)
    fillMode: Image.PreserveAspectFit
    Accessible.ignored: true
}
