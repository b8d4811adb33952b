// One choice among a few: `choices` is a list of {id, title} with an optional `tip` and `icon`.
// It shows `value` and only asks, through `picked`, for another. Extra width is shared among the segments.
import QtQuick
import QtQuick.Layouts
import Velmora.Shell

Rectangle {
    id: control

    property var choices: []
    property var value
    property int size: 12
    property color tint: PrintPalette.ink
    property string label  // the accessible name

    signal picked(var value)

    implicitWidth: row.implicitWidth + 4
    implicitHeight: size + 14
    radius: 7
    color: PrintPalette.alpha(PrintPalette.ink, 0.055)
    Accessible.role: Accessible.Grouping
    Accessible.name: label

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 2
        spacing: 0

        Repeater {
            // By count, so that a new list of the same length keeps the segments and the keyboard focus.
            model: control.choices.length

            Pressable {
                id: segment

                required property int index
                readonly property var choice: control.choices[index] ?? ({})
                readonly property bool chosen: choice.id === control.value

                Layout.fillWidth: true
                Layout.fillHeight: true
                horizontalPadding: control.size - 2
                radius: 5
                text: choice.title ?? ""
                tip: choice.tip ?? ""
                onClicked: control.picked(choice.id)
                Accessible.role: Accessible.RadioButton
                Accessible.checkable: true
                Accessible.checked: chosen

                contentItem: IconLabel {
                    iconName: segment.choice.icon ?? ""
                    text: segment.text
                    size: control.size
                    weight: Font.Medium
                    color: segment.chosen ? control.tint : segment.hovered ? PrintPalette.ink : PrintPalette.dim
                }
                background: Rectangle {
                    visible: segment.chosen
                    radius: segment.radius
                    color: PrintPalette.alpha(control.tint, 0.15)
                }
            }
        }
    }
}
