// What a tab without clips shows: the invitation to add some, and the queues that can be loaded.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

Rectangle {
    id: root

    required property TamberView view
    readonly property var header: view.header
    readonly property bool upright: height > 400 && width < 900

    radius: 14
    color: PrintPalette.alpha(PrintPalette.panel, 0.55)

    GridLayout {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 64)
        columns: root.upright ? 1 : 2
        columnSpacing: 36
        rowSpacing: 28

        TamberIllustration {
            Layout.preferredWidth: Math.min(300, root.upright ? root.height - 230 : root.width - 430)
            Layout.preferredHeight: Layout.preferredWidth * 19 / 30
        }
        ColumnLayout {
            id: invitation
            spacing: 14

            LayoutRefresh { layout: invitation }
            PlainText {
                text: qsTr("Drop clips here")
                size: 30
                font { family: PrintPalette.serif; italic: true }
                color: PrintPalette.accent
            }
            Note {
                Layout.preferredWidth: 330
                text: qsTr("Nikon ZR R3D-NE and NEV files, or whole folders.\nYou get a smaller RAW copy. Your originals stay exactly where they are.")
                size: 13
                lineHeight: 1.25
            }
            RowLayout {
                spacing: 10

                VelmoraButton {
                    text: qsTr("Add files…")
                    primary: true
                    onClicked: root.view.files.chooseFiles()
                }
                VelmoraButton { text: qsTr("Add folder…"); onClicked: root.view.files.chooseFolders() }
            }
            RowLayout {
                Layout.topMargin: 4
                visible: root.header.resumeOffer !== ""
                spacing: 8

                Icon { name: "arrow-counterclockwise"; color: PrintPalette.accent }
                Note { text: root.header.resumeOffer; size: 12; color: PrintPalette.ink }
                TextButton { text: qsTr("Resume it"); weight: Font.DemiBold; onClicked: root.view.send("load") }
            }
            TextButton { visible: text !== ""; text: root.header.loadOffer; onClicked: root.view.send("load") }
            LinkMenu {
                visible: choices.length > 0
                text: qsTr("Open a saved queue")
                choices: root.header.savedQueues
                onPicked: name => root.view.send("session_load", {name})
            }
        }
    }
}
