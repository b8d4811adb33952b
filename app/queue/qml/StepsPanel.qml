// The right side of the window: steps 2 to 4, or their summary while the batch runs, above the go panel.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

Rectangle {
    id: root

    required property TamberView view
    readonly property bool running: view.frame.running

    component Divider: Hairline { Layout.fillWidth: true }

    component LockedStep: ColumnLayout {
        property alias number: header.number
        property alias title: header.title
        property alias detail: header.detail

        spacing: 0

        RowLayout {
            Layout.margins: 22
            Layout.topMargin: 14
            Layout.bottomMargin: 14

            StepHeader { id: header; muted: true }
            Icon { name: "lock"; size: 12; color: PrintPalette.faint }
        }
        Divider {}
    }

    implicitWidth: 380
    color: PrintPalette.panel

    ScrollColumn {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: goPanel.top }
        visible: !root.running
        ground: root.color

        QualityStep { view: root.view }
        Divider {}
        OutputStep { view: root.view }
        Divider {}
        SaveStep { view: root.view }
    }
    ScrollColumn {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: goPanel.top }
        visible: root.running
        ground: root.color

        LockedStep { number: 2; title: qsTr("Quality"); detail: root.view.locked.quality }
        LockedStep { number: 3; title: qsTr("Output"); detail: root.view.locked.output }
        LockedStep { number: 4; title: qsTr("Save to"); detail: root.view.locked.folderName }
        Note {
            Layout.margins: 22
            text: qsTr("Settings are locked while this batch runs. Set up the next batch in a new tab.")
            color: PrintPalette.faint
        }
    }
    Hairline { anchors.bottom: goPanel.top; width: root.width }
    GoPanel {
        id: goPanel
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        view: root.view
    }
}
