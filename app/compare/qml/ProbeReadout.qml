// Both pictures' values under the pointer.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Shell

Plate {
    id: root

    required property var reading

    objectName: "probe"
    visible: reading.difference !== ""
    horizontalPadding: 10
    verticalPadding: 5
    radius: height / 2

    contentItem: RowLayout {
        spacing: 14

        Icon { name: "eyedropper"; size: 11; color: "white" }
        KeyedText { key: SideColours.left; text: root.reading.left; font.family: "monospace" }
        KeyedText { key: SideColours.right; text: root.reading.right; font.family: "monospace" }
        ReadingDifference { reading: root.reading }
    }
}
