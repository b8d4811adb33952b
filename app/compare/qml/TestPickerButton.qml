// A captioned pull-down for the level, the file type or the size of a test render.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Shell

OptionGroup {
    id: root

    required property var picker
    property string help

    signal picked(string id)

    readonly property color wash: picker.lit ? picker.colour : PrintPalette.accent

    Pressable {
        id: pill
        objectName: root.caption + " picker"
        horizontalPadding: 8
        tip: root.help
        onClicked: menu.toggleBelow(pill)
        Accessible.role: Accessible.ComboBox
        Accessible.name: root.caption + ", " + root.picker.title

        contentItem: RowLayout {
            spacing: 5

            Badge {
                radius: 3
                color: PrintPalette.alpha(root.wash, root.picker.lit ? 0.2 : 0.1)
                tint: root.picker.colour
                text: root.picker.badge
                size: 9
            }
            PlainText { text: root.picker.title; size: 12; weight: Font.DemiBold; color: root.picker.colour }
            Icon { name: "chevron-down"; size: 9; color: root.picker.colour; opacity: 0.7 }
        }
        background: Rectangle {
            implicitHeight: 26
            radius: pill.radius
            color: PrintPalette.alpha(root.wash, (root.picker.lit ? 0.1 : 0.05) + (pill.hovered ? 0.06 : 0))
        }

        VelmoraMenu {
            id: menu

            ChoiceItems {
                choices: root.picker.rows
                value: root.picker.queued
                onPicked: id => root.picked(id)
            }
        }
    }
}
