// Step 2: how much detail to keep.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

Step {
    id: root

    required property TamberView view
    readonly property var step: view.quality

    number: 2
    title: qsTr("Quality")
    detail: qsTr("How much detail to keep. Every level stays RAW.")

    Note {
        visible: root.step.fileTypeOnly
        text: qsTr("File type only is on (step 3): the clips are converted, not compressed. Pick a level to compress them too.")
        color: PrintPalette.blue
    }
    ColumnLayout {
        spacing: 5

        Repeater {
            model: root.step.levels.length

            LevelButton {
                required property int index

                Layout.fillWidth: true
                level: root.step.levels[index]
                onClicked: root.view.send("profile", {profile: level.id})
            }
        }
    }
    Card {
        visible: root.step.notice.title !== ""
        padding: 10
        radius: 8
        color: PrintPalette.alpha(PrintPalette.warning, 0.1)
        border.color: PrintPalette.alpha(PrintPalette.warning, 0.45)

        RowLayout {
            spacing: 8

            Icon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 1
                name: "exclamation-triangle-fill"
                size: 12
                color: PrintPalette.warning
            }
            ColumnLayout {
                spacing: 6

                Note { text: root.step.notice.title; size: 12; weight: Font.DemiBold; color: PrintPalette.ink }
                Note { text: root.step.notice.body }
                TextButton {
                    text: root.step.notice.button
                    weight: Font.DemiBold
                    onClicked: root.view.send("profile", {profile: "detail", ids: Array.from(root.step.notice.ids)})
                }
            }
        }
    }
    RowLayout {
        spacing: 16

        TextButton {
            text: qsTr("Use for every clip")
            onClicked: root.view.send("profile", {profile: root.step.level, all: true})
        }
        LinkMenu {
            text: root.step.fitLabel
            tip: qsTr("Size target: Velmora picks each clip’s level so the whole batch fits, starting from the best quality, and re-plans after every clip using real sizes.")
            choices: root.step.fitTargets
            onPicked: fit => fit === "custom" ? root.view.prompts.promptFitSize() : root.view.send("fit", {fit})
        }
    }
    ColumnLayout {
        spacing: 4

        VelmoraCheckBox {
            text: qsTr("Detail guard")
            tip: qsTr("Before each clip is written, Velmora checks sample frames for streaking, lost texture and shadow tint. If the level's size would cause them, that clip keeps more detail.")
            size: 12
            value: root.step.detailGuard
            onPicked: enabled => root.view.send("detail_guard", {enabled})
        }
        Note { text: root.step.guardNote }
    }
}
