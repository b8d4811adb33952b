// The clips of the current tab in their two groups, or what stands in for them. Files can be dropped on it.
import QtQuick
import QtQuick.Templates as T
import Velmora.Looks
import Velmora.Queue
import Velmora.Shell

DropArea {
    id: root

    required property TamberView view
    required property Looks looks

    onEntered: drag => drag.accepted = drag.hasUrls
    onDropped: drop => {
        view.files.addDropped(drop.urls)
        drop.accept(Qt.CopyAction)
    }

    ListView {
        id: list
        objectName: "clips"
        anchors.fill: parent
        bottomMargin: 12
        clip: true
        pixelAligned: true
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: -1
        keyNavigationEnabled: false
        model: root.view.clips
        T.ScrollBar.vertical: VelmoraScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Clips")

        delegate: Item {
            id: cell

            required property var content

            width: list.width
            height: row.height + 6

            ClipRow {
                id: row
                x: 26
                width: cell.width - 2 * x
                view: root.view
                looks: root.looks
                item: cell.content
            }
        }
        section.property: "group"
        section.delegate: GroupHeading {
            required property string section

            width: list.width
            view: root.view
            heading: root.view.clips.headings[section]
        }

        FocusFollower { view: list }
    }
    PlainText {
        x: 26
        y: 30
        visible: !root.view.header.empty && list.count === 0
        text: qsTr("No clips match. Clear the search or choose All.")
        size: 12
        color: PrintPalette.dim
    }
    EmptyState {
        anchors { fill: parent; margins: 26; topMargin: 6 }
        visible: root.view.header.empty
        view: root.view
    }
    Rectangle {
        anchors { fill: parent; margins: 8 }
        visible: root.containsDrag
        radius: 12
        color: PrintPalette.alpha(PrintPalette.accent, 0.05)
        border { width: 2; color: PrintPalette.alpha(PrintPalette.accent, 0.6) }
    }
}
