// Where the batch stands, and the buttons that start, pause and stop it.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

Card {
    id: root

    required property TamberView view
    readonly property var go: view.go

    component WideButton: VelmoraButton {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 38
        horizontalPadding: 6
    }

    objectName: "go"
    padding: 22
    radius: 0
    color: PrintPalette.alpha(PrintPalette.raised, 0.45)

    IconNote {
        visible: root.go.noGpu
        iconName: "cpu"
        text: qsTr("This computer’s graphics processor isn’t available, so compression runs on the CPU. Everything still works and is checked; it’s just slower.")
    }
    IconNote { iconName: "hdd"; text: root.go.lowSpace }
    FailureLine { text: root.go.failure }
    IconNote {
        iconName: "info-circle"
        text: root.go.message
        color: PrintPalette.blue
        maximumLineCount: 4
    }
    Note {
        id: headline
        Layout.minimumHeight: 28
        text: root.go.headline
        // Shrinks to stay on one line, and wraps only when that is not enough.
        size: Math.max(15, Math.min(22, Math.floor(21.5 * (root.width - 2 * root.padding) / fullSize.advanceWidth)))
        weight: Font.Bold
        color: PrintPalette.ink
        maximumLineCount: 3
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter

        TextMetrics { id: fullSize; text: headline.text; font { pixelSize: 22; weight: Font.Bold } }
    }
    BatchCard { visible: card.shown; card: root.go.card }
    Note {
        visible: !root.go.card.shown
        text: root.go.detail
        size: 12
        maximumLineCount: 3
        elide: Text.ElideRight
    }
    TextButton {
        visible: root.go.offersReport
        text: qsTr("Save batch report (PDF)…")
        tip: qsTr("One PDF listing every finished clip, its sizes and what was checked")
        onClicked: root.view.files.saveBatchReport()
    }
    RowLayout {
        visible: root.go.running
        spacing: 10

        WideButton {
            text: root.go.pauseLabel
            tip: root.go.pauseTip
            primary: root.go.paused
            onClicked: root.view.send(root.go.pauseAction)
        }
        WideButton { text: root.go.stopLabel; onClicked: root.view.prompts.stopPrompt() }
    }
    Note { text: root.go.waitingNote; size: 12 }
    WideButton {
        visible: root.go.waitingNote !== ""
        text: qsTr("Don’t start")
        onClicked: root.view.send("unqueue", {id: root.go.tabId})
    }
    WideButton {
        id: start
        visible: !root.go.running && root.go.waitingNote === ""
        enabled: root.go.canStart
        primary: true
        text: root.go.startLabel
        tip: root.go.startTip
        size: 14
        weight: Font.Bold
        onClicked: root.view.send("start")

        Shortcut {
            sequences: ["Ctrl+Return", "Ctrl+Enter"]
            enabled: start.visible && start.enabled
            onActivated: start.clicked()
        }
    }
    IconNote {
        iconName: "shield-lock"
        iconColor: PrintPalette.mint
        text: qsTr("Originals are never touched. Every new file is checked before it’s saved.")
        color: PrintPalette.dim
    }
}
