// What a clip becomes, its level, its Test button, its status and its menu. Menus are made when first opened.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

RowLayout {
    id: root

    required property TamberView view
    required property var item

    function toggleMenu(loader) {
        loader.active = true
        loader.item.toggleBelow(loader.parent)
    }

    spacing: 8

    Rectangle {
        id: pill

        readonly property var becomes: root.item.becomes

        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        visible: becomes.text !== ""
        implicitWidth: Math.ceil(pillText.implicitWidth) + 14
        implicitHeight: 22
        radius: 6
        color: becomes.changes ? PrintPalette.alpha(PrintPalette.accent, 0.12) : PrintPalette.raised
        border.color: becomes.changes ? PrintPalette.alpha(PrintPalette.accent, 0.45) : Qt.tint(color, PrintPalette.line)

        PlainText {
            id: pillText
            anchors { left: parent.left; right: parent.right; margins: 7; verticalCenter: parent.verticalCenter }
            text: pill.becomes.text
            size: 11
            weight: pill.becomes.changes ? Font.DemiBold : Font.Normal
            color: pill.becomes.changes ? PrintPalette.accent : PrintPalette.alpha(PrintPalette.ink, 0.8)
        }
        Tip { text: pill.becomes.tip }
    }
    Pressable {
        id: level
        objectName: "level"
        implicitHeight: 24
        horizontalPadding: 7
        enabled: !root.item.encoding
        text: root.item.levelTitle
        tip: qsTr("Quality for this clip. Changing it on a compressed clip requests a new export.")
        onClicked: root.toggleMenu(levelMenu)
        Accessible.role: Accessible.ButtonMenu

        contentItem: RowLayout {
            spacing: 5

            LevelCode { visible: text !== ""; text: root.item.levelCode; size: 9; tint: root.item.levelColor }
            PlainText { text: level.text; size: 12; weight: Font.DemiBold; color: root.item.levelColor }
            Icon { name: "chevron-down"; size: 9; color: root.item.levelColor }
        }
        background: Rectangle { radius: 6; color: PrintPalette.alpha(root.item.levelColor, level.hovered ? 0.18 : 0.1) }

        Loader {
            id: levelMenu
            active: false
            sourceComponent: VelmoraMenu {
                ChoiceItems {
                    choices: root.view.levels
                    onPicked: profile => root.view.send("profile", {profile, ids: [root.item.id]})
                }
            }
        }
    }
    CapsuleButton {
        visible: text !== ""
        text: root.item.testLabel
        iconName: "play-btn"
        tip: qsTr("Play the clip, stop on any frame and test-compress a few frames with these settings, then compare them with the original before the full export. Nothing is saved.")
        onClicked: root.view.compareRequested(root.item.id)
    }
    PlainText {
        Layout.fillWidth: true
        Layout.preferredWidth: Math.max(118, implicitWidth)
        Layout.minimumWidth: Math.ceil(implicitWidth)
        text: root.item.status
        size: 12
        weight: Font.Medium
        color: root.item.statusColor
        horizontalAlignment: Text.AlignRight
    }
    IconButton {
        objectName: "more"
        padding: 4
        iconName: "three-dots"
        text: root.item.moreName
        onClicked: root.toggleMenu(moreMenu)
        Accessible.role: Accessible.ButtonMenu

        Loader { id: moreMenu; active: false; sourceComponent: ClipMenu { view: root.view; item: root.item } }
    }
}
