// The stored size of the compared frame, in a lower corner of its picture area.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Shell

Plate {
    id: root

    required property var chip
    property bool trailing: false

    x: trailing ? parent.width - width - 10 : 10
    y: parent.height - height - 10
    visible: chip.title !== ""
    horizontalPadding: 10
    verticalPadding: 6
    radius: 7
    shade: 0.68
    outline: PrintPalette.alpha(chip.colour, 0.5)

    contentItem: RowLayout {
        spacing: 8

        PlainText { text: root.chip.title; size: 10; weight: Font.Bold; color: root.chip.colour }
        PlainText { text: root.chip.bytes; size: 15; weight: Font.Bold; color: "white" }
        PlainText {
            visible: text !== ""
            text: root.chip.extra
            size: 12
            weight: Font.DemiBold
            color: root.chip.colour
        }
    }

    Tip { text: "The stored size of this exact frame, read from the file itself." }
}
