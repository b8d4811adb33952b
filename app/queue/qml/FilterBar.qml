// The search field, the filter capsules and the thumbnails' look.
import QtQuick
import QtQuick.Layouts
import Velmora.Looks
import Velmora.Queue
import Velmora.Shell

ColumnLayout {
    id: root

    required property TamberView view
    required property Looks looks
    readonly property var header: view.header

    component FilterNote: PlainText {
        text: qsTr("Filtering never changes which clips are selected")
        size: 11
        color: PrintPalette.faint
    }

    spacing: 8

    RowLayout {
        spacing: 2

        VelmoraTextField {
            id: search
            objectName: "search"
            Layout.fillWidth: true
            Layout.minimumWidth: 70
            Layout.preferredWidth: 220
            Layout.maximumWidth: 220
            Layout.rightMargin: 6
            rightPadding: text ? 26 : 9
            font.pixelSize: 12
            iconName: "search"
            placeholderText: width < 110 ? qsTr("Search") : qsTr("Search clips")
            text: root.view.query
            onTextEdited: root.view.query = text
            Keys.onEscapePressed: root.view.query = ""

            IconButton {
                anchors { right: parent.right; rightMargin: 3; verticalCenter: parent.verticalCenter }
                visible: search.text !== ""
                padding: 5
                iconName: "x-circle-fill"
                size: 12
                text: qsTr("Clear search")
                onClicked: root.view.query = ""
            }
            Shortcut { sequence: "Ctrl+F"; enabled: root.visible; onActivated: search.forceActiveFocus() }
        }
        Repeater {
            model: root.header.filters.length

            TextButton {
                id: capsule

                required property int index
                readonly property var row: root.header.filters[index] ?? root.header.filters[0]

                implicitHeight: 26
                horizontalPadding: Window.width < 1100 ? 6 : 10
                radius: 13
                text: row.text
                weight: row.current ? Font.DemiBold : Font.Normal
                color: row.current ? PrintPalette.ink : row.alarming ? PrintPalette.warning : PrintPalette.dim
                onClicked: root.view.setFilter(row.filter)
                Accessible.role: Accessible.RadioButton
                Accessible.checked: row.current
                background: Rectangle { visible: capsule.row.current; radius: capsule.radius; color: PrintPalette.raised }
            }
        }
        Item {
            id: gap

            readonly property bool holdsNote: width > inlineNote.implicitWidth + 16

            Layout.fillWidth: true

            FilterNote {
                id: inlineNote
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                visible: root.header.filtering && gap.holdsNote
            }
        }
        ThumbLookPicker { looks: root.looks; Layout.fillWidth: false }
    }
    FilterNote { visible: root.header.filtering && !gap.holdsNote }
}
