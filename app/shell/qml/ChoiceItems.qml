// The entries of a VelmoraMenu for a list of {id, title}; the one whose id is `value` is ticked.
import QtQuick
import Velmora.Shell

Repeater {
    id: root

    property var choices: []
    property var value

    signal picked(var value)

    // By count, so that a new list of the same length leaves an open menu alone.
    model: choices.length

    VelmoraMenuItem {
        required property int index
        readonly property var choice: root.choices[index] ?? ({})

        text: choice.title ?? ""
        ticked: choice.id === root.value
        onTriggered: root.picked(choice.id)
    }
}
