// The actions on one clip.
import QtQuick
import Velmora.Queue
import Velmora.Shell

VelmoraMenu {
    id: root

    required property TamberView view
    required property var item

    VelmoraMenuItem {
        text: qsTr("Compare with the original…")
        shown: root.item.comparable
        onTriggered: root.view.compareRequested(root.item.id)
    }
    VelmoraMenuItem {
        text: qsTr("Show compressed file")
        shown: root.item.output !== ""
        available: !root.item.encoding
        onTriggered: root.view.files.reveal(root.item.output)
    }
    VelmoraMenuItem {
        text: qsTr("Save verification report…")
        shown: root.item.hasReport
        onTriggered: root.view.files.saveProofReport(root.item.id)
    }
    VelmoraMenuItem { text: qsTr("Show original"); onTriggered: root.view.files.reveal(root.item.source) }
    VelmoraMenuItem {
        text: qsTr("Try every level on this clip")
        onTriggered: root.view.send("compare", {id: root.item.id})
    }
    VelmoraMenuItem {
        text: qsTr("Make support excerpt")
        tip: qsTr("Copies the first 250 frames and their audio, without re-encoding, into a Support folder, ready to send with a question.")
        onTriggered: root.view.files.makeExcerpt(root.item.id)
    }
    VelmoraMenuSeparator {}
    VelmoraMenuItem {
        text: qsTr("Remove from queue")
        available: root.item.removable
        onTriggered: root.view.send("remove", {ids: [root.item.id]})
    }
}
