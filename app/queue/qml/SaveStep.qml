// Step 4: the folder, the room on its drive, and how thoroughly frames are checked.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

Step {
    id: root

    required property TamberView view
    readonly property var step: view.save
    readonly property var meter: step.meter

    number: 4
    title: qsTr("Save to")
    detail: qsTr("Where the new files go. Originals never move.")

    RowLayout {
        spacing: 10

        Icon { name: "folder"; color: PrintPalette.dim }
        PlainText {
            Layout.fillWidth: true
            text: root.step.folderName
            weight: Font.DemiBold
            elide: Text.ElideMiddle

            Tip { text: root.step.destination }
        }
        TextButton { text: qsTr("Change…"); onClicked: root.view.files.chooseOutput() }
        TextButton { text: qsTr("Show in folder"); onClicked: root.view.files.reveal(root.step.destination) }
    }
    IconNote { iconName: "hdd"; text: root.step.problem }
    ColumnLayout {
        visible: root.step.problem === ""
        spacing: 6

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 8
            radius: 4
            color: PrintPalette.alpha(PrintPalette.faint, 0.2)

            // The batch lies under the used part, so that the two meet without a gap.
            Rectangle {
                visible: root.meter.batch > 0
                width: Math.min(parent.width, used.width + Math.max(2, root.meter.batch * parent.width))
                height: parent.height
                radius: 4
                color: PrintPalette.accent
            }
            Rectangle {
                id: used
                width: root.meter.used * parent.width
                height: parent.height
                radius: 4
                color: Qt.tint(PrintPalette.panel, PrintPalette.alpha(PrintPalette.faint, 0.64))
            }
        }
        RowLayout {
            Figure { Layout.fillWidth: true; text: root.meter.batchText }
            Figure {
                text: root.meter.spaceText
                color: root.meter.tooSmall ? PrintPalette.warning : PrintPalette.dim
            }
        }
    }
    RowLayout {
        spacing: 6

        PlainText { text: qsTr("Checks"); size: 12; color: PrintPalette.dim }
        LinkMenu {
            text: root.step.checksLabel
            tip: qsTr("How thoroughly every frame is double-checked before it’s saved. The file is the same either way.")
            enabled: !root.step.checksLocked
            choices: root.step.checks
            onPicked: mode => root.view.send("verification", {mode})
        }
    }
}
