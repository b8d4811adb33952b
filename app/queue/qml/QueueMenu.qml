// The actions on the whole queue.
import QtQuick
import Velmora.Queue
import Velmora.Shell

VelmoraMenu {
    id: root

    required property TamberView view
    readonly property var header: view.header

    VelmoraMenuItem { text: qsTr("Select all to do"); onTriggered: root.view.send("select_pending") }
    VelmoraMenuItem { text: qsTr("Select failed and interrupted"); onTriggered: root.view.send("select_retry") }
    VelmoraMenuItem { text: qsTr("Select none"); onTriggered: root.view.send("deselect_all") }
    VelmoraMenuSeparator {}
    VelmoraMenuItem {
        text: qsTr("Show finished files")
        onTriggered: root.view.files.reveal(root.header.destination)
    }
    VelmoraMenuItem {
        text: qsTr("Save batch report (PDF)…")
        available: root.header.hasReport
        onTriggered: root.view.files.saveBatchReport()
    }
    VelmoraMenuSeparator {}
    VelmoraMenuItem {
        text: qsTr("Save queue as…")
        available: !root.header.empty
        onTriggered: root.view.prompts.promptSaveQueue()
    }
    VelmoraMenu {
        title: qsTr("Open saved queue")

        VelmoraMenuItem {
            text: qsTr("No saved queues")
            shown: root.header.savedQueues.length === 0
            available: false
        }
        ChoiceItems { choices: root.header.savedQueues; onPicked: name => root.view.send("session_load", {name}) }
    }
    VelmoraMenu {
        title: qsTr("Remove saved queue")
        enabled: root.header.savedQueues.length > 0

        ChoiceItems {
            choices: root.header.savedQueues.map(queue => ({id: queue.id, title: queue.id}))
            onPicked: name => root.view.send("session_remove", {name})
        }
    }
    VelmoraMenuItem {
        text: qsTr("Load last queue")
        available: root.header.hasLastQueue
        onTriggered: root.view.send("load")
    }
    VelmoraMenuSeparator {}
    VelmoraMenuItem { text: qsTr("Clear queue"); onTriggered: root.view.send("clear") }
}
