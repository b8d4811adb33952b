// A menu of MenuRow values.
import QtQuick
import Velmora.Shell

VelmoraMenu {
    id: menu

    property var rows: []

    signal picked(string id)

    Repeater {
        model: menu.rows.length

        VelmoraMenuItem {
            required property int index
            readonly property var row: menu.rows[index]

            text: row?.title ?? ""
            ticked: row?.ticked ?? false
            onTriggered: menu.picked(row.id)
        }
    }
}
