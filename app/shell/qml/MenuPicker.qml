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
        ChoiceItems {
            choices: control.choices
            value: control.value
            onPicked: value => control.picked(value)
        }
    }
}
