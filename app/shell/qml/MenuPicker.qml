// One choice from a menu: `choices` is a list of {id, title}.
// It shows `value` and only asks, through `picked`, for another.
import QtQuick
import Velmora.Shell

MenuButton {
    id: control

    property var choices: []
    property var value
    property string label  // the accessible name

    signal picked(var value)

    text: choices.find(choice => choice.id === value)?.title ?? ""
    Accessible.role: Accessible.ComboBox
    Accessible.name: label || text

    menu: VelmoraMenu {
        Repeater {
            // By count, so that a new list of the same length leaves an open menu alone.
            model: control.choices.length

            VelmoraMenuItem {
                required property int index
                readonly property var choice: control.choices[index] ?? ({})

                text: choice.title ?? ""
                ticked: choice.id === control.value
                onTriggered: control.picked(choice.id)
            }
        }
    }
}
