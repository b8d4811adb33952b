// One batch tab: a click selects it, a double click renames it, the right button opens its menu.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

Pressable {
    id: pill

    required property TamberView view
    required property var tab

    function rename() { view.prompts.promptRenameTab(tab.id, tab.name) }
    function send(action) { view.send(action, {id: tab.id}) }

    implicitHeight: 30
    radius: 8
    leftPadding: 10
    rightPadding: tab.closable ? 5 : 11
    text: tab.name
    tip: closeButton.hovered ? "" : tab.tip
    onClicked: send("tab_select")
    onDoubleClicked: rename()
    Keys.onMenuPressed: menu.toggleBelow(pill)
    Accessible.role: Accessible.PageTab
    Accessible.selected: tab.current

    contentItem: RowLayout {
        spacing: 7

        Icon { name: pill.tab.icon; color: pill.tab.color; size: 12 }
        PlainText {
            Layout.maximumWidth: 180
            text: pill.text
            size: 12
            weight: Font.Medium
            color: pill.tab.current || pill.hovered ? PrintPalette.ink : PrintPalette.dim
        }
        PlainText { text: pill.tab.code; size: 10; font.family: PrintPalette.mono; color: PrintPalette.dim }
        Badge { visible: pill.tab.count > 0; text: pill.tab.count }
        IconButton {
            id: closeButton
            visible: pill.tab.closable
            padding: 5
            iconName: "x-lg"
            size: 10
            tip: qsTr("Close tab. Its clip list is kept as your last queue.")
            onClicked: pill.send("tab_close")
        }
    }
    background: Rectangle {
        radius: pill.radius
        color: pill.tab.current || pill.hovered ? Qt.lighter(PrintPalette.raised, 1.15) : PrintPalette.panel
        border.color: pill.tab.current ? Qt.tint(color, PrintPalette.line) : color

        Rectangle {
            x: pill.radius
            y: parent.height - height
            width: (parent.width - 2 * x) * pill.tab.progress
            height: 2
            radius: 1
            color: pill.tab.color
        }
    }

    TapHandler { acceptedButtons: Qt.RightButton; onTapped: menu.popup() }
    VelmoraMenu {
        id: menu

        VelmoraMenuItem { text: qsTr("Rename…"); onTriggered: pill.rename() }
        VelmoraMenuItem {
            text: qsTr("Don’t start this batch")
            shown: pill.tab.waiting
            onTriggered: pill.send("unqueue")
        }
        VelmoraMenuItem {
            text: qsTr("Close tab")
            available: pill.tab.closable
            onTriggered: pill.send("tab_close")
        }
    }
}
