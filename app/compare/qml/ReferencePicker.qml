// Chooses the file that the left picture comes from, and the frame within it.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Shell

OptionGroup {
    id: root

    required property CompareView view
    readonly property var options: view.panels.options

    component Nudge: IconButton {
        padding: 5
        size: 11
        autoRepeat: true
    }

    caption: "Compare against"

    MenuButton {
        objectName: "reference"
        Layout.maximumWidth: 260
        implicitHeight: 24
        text: root.options.referenceLabel
        color: root.options.referenceId ? PrintPalette.accent : PrintPalette.ink
        tip: "Its own original shows what this clip’s test changed. Another clip (for example the camera’s "
             + "own R3D NE of the same scene) shows how close this clip’s test comes to a real camera file. "
             + "Takes rarely line up frame for frame: use the frame offset."
        // Listed only when asked for: the queue can be long. The first row is the clip's own original.
        onDownChanged: {
            if (!down)
                return
            const rows = root.view.actions.referenceRows()
            own.text = rows[0].title
            // Before the other clips: what a repeater makes goes to the end of the menu, whatever its place.
            divider.model = rows.length > 1 ? 1 : 0
            others.choices = rows.slice(1)
        }

        menu: VelmoraMenu {
            VelmoraMenuItem {
                id: own
                ticked: root.options.referenceId === ""
                onTriggered: root.view.actions.chooseReference("")
            }
            Repeater {
                id: divider
                model: 0

                VelmoraMenuSeparator { objectName: "divider" }
            }
            ChoiceItems {
                id: others
                value: root.options.referenceId
                onPicked: id => root.view.actions.chooseReference(id)
            }
        }
    }
    RowLayout {
        visible: root.options.referenceId !== ""
        spacing: 0

        Nudge {
            iconName: "dash-lg"
            text: "Earlier frame of the reference"
            onClicked: root.view.actions.shiftReference(-1)
        }
        Nudge {
            iconName: "plus-lg"
            text: "Later frame of the reference"
            onClicked: root.view.actions.shiftReference(1)
        }
        PlainText { Layout.leftMargin: 4; text: root.options.offsetLabel; size: 11; color: PrintPalette.dim }
    }
}
