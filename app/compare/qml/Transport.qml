// Steps, plays and scrubs the clip, and offers the next step for the frame reached.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Shell

RowLayout {
    id: root

    required property CompareView view
    readonly property var transport: view.panels.transport
    readonly property CompareActions actions: view.actions
    // A control that the keyboard has moved to keeps the space bar and the arrows for itself.
    readonly property bool keysFree: visible && !Window.activeFocusItem?.visualFocus

    Layout.fillHeight: false
    Layout.minimumHeight: 32
    spacing: 10

    Shortcut { sequence: "Left"; enabled: root.keysFree; onActivated: previous.clicked() }
    Shortcut { sequence: "Space"; enabled: root.keysFree; autoRepeat: false; onActivated: play.clicked() }
    Shortcut { sequence: "Right"; enabled: root.keysFree; onActivated: next.clicked() }

    RowLayout {
        spacing: 0

        IconButton {
            id: previous
            iconName: "skip-start-fill"
            size: 16
            tip: "Previous frame (←)"
            onClicked: root.actions.step(-1)
        }
        IconButton {
            id: play
            padding: 4
            iconName: root.transport.playing ? "pause-fill" : "play-fill"
            size: 24
            color: hovered ? "white" : PrintPalette.ink
            tip: root.transport.playTip
            onClicked: root.actions.togglePlay()
        }
        IconButton {
            id: next
            iconName: "skip-end-fill"
            size: 16
            tip: "Next frame (→)"
            onClicked: root.actions.step(1)
        }
    }
    VelmoraSlider {
        objectName: "frames"
        Layout.fillWidth: true
        label: "Frame"
        to: root.transport.lastFrame
        stepSize: 1
        value: root.transport.target
        onMoved: root.actions.scrub(value)
        onPressedChanged: if (!pressed) root.actions.endScrub()
    }
    // Its width and the button's are fixed, so that the slider does not move under the pointer.
    PlainText { Layout.preferredWidth: 210; text: root.transport.counter; size: 11; color: PrintPalette.dim }

    RowLayout {
        Layout.fillWidth: false
        Layout.minimumWidth: 176
        spacing: 6

        Spinner { visible: root.transport.waiting }
        PlainText {
            Layout.fillWidth: true
            visible: text !== ""
            text: root.transport.note
            size: root.transport.waiting ? 12 : 11
            color: root.transport.waiting ? PrintPalette.ink : PrintPalette.faint
        }
        VelmoraButton {
            Layout.fillWidth: true
            visible: text !== ""
            enabled: root.transport.stageEnabled
            primary: root.transport.stagePrimary
            text: root.transport.stageLabel
            tip: root.transport.stageTip
            onClicked: root.actions.takeNextStep()
        }
    }
}
