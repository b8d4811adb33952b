// A button that is only its coloured text, and perhaps an icon.
import QtQuick
import Velmora.Shell

Pressable {
    id: control

    property string iconName
    property color color: PrintPalette.accent
    property int size: 12
    property int weight: Font.Medium

    radius: 3
    verticalPadding: 2
    contentItem: IconLabel {
        iconName: control.iconName
        text: control.text
        size: control.size
        weight: control.weight
        color: control.hovered ? Qt.lighter(control.color, 1.25) : control.color
    }
}
