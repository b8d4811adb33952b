// A text that drops down a list of {id, title}.
import QtQuick
import Velmora.Queue
import Velmora.Shell

TextButton {
    id: root

    property alias choices: items.choices

    signal picked(string value)

    onClicked: menu.toggleBelow(root)
    Accessible.role: Accessible.ButtonMenu

    VelmoraMenu {
        id: menu

        ChoiceItems { id: items; onPicked: value => root.picked(value) }
    }
}
