// The pictures in their layout, or the player, with the scopes and readouts that lie over them.
import QtQuick
import Velmora.Compare
import Velmora.Shell

Item {
    id: root

    required property CompareView view
    readonly property var viewer: view.panels.viewer
    readonly property size room: Qt.size(width, height)
    readonly property real screenScale: Screen.devicePixelRatio

    objectName: "viewer"
    onRoomChanged: view.setViewer(room, screenScale)
    onScreenScaleChanged: view.setViewer(room, screenScale)

    PlayerView { anchors.fill: parent; visible: !root.viewer.comparing; view: root.view }

    Item {
        anchors.fill: parent
        visible: root.viewer.comparing

        Row {
            visible: root.viewer.layout === Compare.SideBySide
            spacing: 12

            SidePane { objectName: "leftPane"; view: root.view; pane: root.viewer.left }
            SidePane { objectName: "rightPane"; view: root.view; pane: root.viewer.right }
        }
        SplitPane { visible: root.viewer.layout === Compare.Split; view: root.view }
        DifferencePane { visible: root.viewer.layout === Compare.Difference; viewer: root.viewer }

        Rectangle {
            objectName: "decoding"
            anchors { top: parent.top; right: parent.right; topMargin: 32; rightMargin: 8 }
            visible: root.viewer.busy
            width: 24
            height: 24
            radius: 12
            color: PrintPalette.alpha("black", 0.55)

            Spinner { anchors.centerIn: parent; color: "white" }
        }

        // The pictures beneath are not those that the labels name.
        Rectangle {
            anchors { fill: parent; topMargin: 24 }
            visible: root.viewer.problem !== ""
            color: PrintPalette.alpha(PrintPalette.paper, 0.75)

            Plate {
                anchors.centerIn: parent
                padding: 14
                outline: PrintPalette.alpha(PrintPalette.warning, 0.5)
                width: Math.min(implicitWidth, 560)
                contentItem: PlainText {
                    text: root.viewer.problem
                    color: PrintPalette.warning
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.AlertMessage
                }
            }
        }
    }

    ScopeLayer {
        anchors { fill: parent; topMargin: root.viewer.comparing ? 24 : 0 }
        visible: root.view.settings.scopesOn
        view: root.view
    }
    ProbeReadout {
        anchors { top: parent.top; topMargin: 32; horizontalCenter: parent.horizontalCenter }
        reading: root.view.panels.readouts.probe
    }
}
