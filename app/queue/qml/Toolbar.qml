// The top bar: the batch tabs, the watch-folder indicator and the settings button.
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmora.Queue
import Velmora.Shell

Rectangle {
    id: root

    required property TamberView view
    readonly property var frame: view.frame

    implicitHeight: 50
    color: PrintPalette.panel

    RowLayout {
        anchors { fill: parent; leftMargin: 22; rightMargin: 16 }
        spacing: 10

        Image { source: "qrc:/velmora.svg"; sourceSize: Qt.size(28, 28); Accessible.ignored: true }
        Flickable {
            id: strip
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.maximumWidth: contentWidth
            Layout.preferredWidth: contentWidth
            contentWidth: pills.implicitWidth
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.horizontal: VelmoraScrollBar {}

            function reveal(pill) {
                const least = pill.x + pill.width + pills.padding - width
                contentX = Math.max(0, least, Math.min(contentX, pill.x - pills.padding, contentWidth - width))
            }

            Row {
                id: pills
                anchors.verticalCenter: parent.verticalCenter
                padding: 4
                spacing: 4

                Repeater {
                    model: root.frame.tabs.length

                    TabPill {
                        id: pill

                        required property int index
                        readonly property var wantedAt: tab.current || activeFocus ? x + strip.width : undefined

                        view: root.view
                        tab: root.frame.tabs[index] ?? root.frame.tabs[0]
                        onWantedAtChanged: if (wantedAt !== undefined) strip.reveal(pill)
                    }
                }
            }
        }
        IconButton {
            Layout.leftMargin: -8
            iconName: "plus-lg"
            tip: qsTr("New batch tab (Ctrl+T)")
            onClicked: root.view.send("tab_new")

            Shortcut { sequence: "Ctrl+T"; onActivated: root.view.send("tab_new") }
        }
        Item { Layout.fillWidth: true }
        Pressable {
            id: watch
            text: root.frame.watchSummary
            tip: qsTr("Watch folders")
            padding: 6
            onClicked: root.view.showingSettings = true

            contentItem: RowLayout {
                spacing: 7

                Rectangle { implicitWidth: 7; implicitHeight: 7; radius: 3.5; color: root.frame.watchColor }
                PlainText {
                    text: watch.text
                    size: 12
                    color: watch.hovered ? PrintPalette.ink : PrintPalette.dim
                }
            }
        }
        IconButton {
            iconName: "gear"
            size: 16
            tip: qsTr("Settings")
            onClicked: root.view.showingSettings = true
        }
    }
}
