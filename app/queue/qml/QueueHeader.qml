// Step 1's heading with the ways to add clips, and under it the filter bar.
import QtQuick
import QtQuick.Layouts
import Velmora.Looks
import Velmora.Queue
import Velmora.Shell

ColumnLayout {
    id: root

    required property TamberView view
    required property Looks looks
    readonly property var header: view.header
    readonly property bool running: view.frame.running

    component AddButton: VelmoraButton { small: true; implicitHeight: 26; horizontalPadding: 11 }

    Layout.margins: 26
    Layout.topMargin: 15
    Layout.bottomMargin: 12
    spacing: 14

    StepHeader {
        number: 1
        title: qsTr("Clips")
        detail: root.header.summary

        AddButton {
            text: qsTr("Add files…")
            iconName: "plus-lg"
            primary: root.header.empty
            onClicked: root.view.files.chooseFiles()
        }
        AddButton {
            text: qsTr("Add folder…")
            iconName: "folder-plus"
            onClicked: root.view.files.chooseFolders()
        }
        AddButton {
            text: qsTr("Offload card…")
            tip: qsTr("Back up a camera card’s original RAW with checked copies, compress the clips and copy the other files, in one batch.")
            iconName: "sd-card"
            enabled: !root.running
            onClicked: root.view.files.offloadCard()
        }
        IconButton {
            id: more
            iconName: "three-dots"
            size: 16
            padding: 5
            tip: qsTr("Queue actions")
            enabled: !root.running
            onClicked: menu.toggleBelow(more)
            Accessible.role: Accessible.ButtonMenu

            QueueMenu { id: menu; view: root.view }
        }
    }
    FilterBar { view: root.view; looks: root.looks; visible: !root.header.empty }
}
