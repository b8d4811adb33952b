// A clip's look, "709" or "LOG", filled when it differs from all clips. A click switches this clip alone.
import QtQuick
import Velmora.Looks
import Velmora.Shell

Pressable {
    id: badge

    property alias looks: look.looks
    property alias source: look.source

    function openMenu() {
        menu.active = true
        menu.item.toggleBelow(badge)
    }

    text: look.badgeText
    tip: look.badgeTip
    radius: height / 2
    horizontalPadding: 5
    verticalPadding: 1
    onClicked: look.rec709 = !look.rec709
    Keys.onMenuPressed: openMenu()

    contentItem: PlainText {
        text: badge.text
        size: 9
        weight: Font.Bold
        font.family: "monospace"
        color: look.own ? PrintPalette.paper : badge.hovered ? PrintPalette.ink : PrintPalette.dim
        elide: Text.ElideNone
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    background: Rectangle {
        implicitHeight: 15
        radius: badge.radius
        color: look.own ? PrintPalette.accent : PrintPalette.raised
        border.width: look.own ? 0 : 1
        border.color: Qt.tint(color, PrintPalette.line)
    }

    ClipLook { id: look }

    MouseArea { anchors.fill: parent; acceptedButtons: Qt.RightButton; onClicked: badge.openMenu() }

    Loader {
        id: menu
        active: false
        sourceComponent: VelmoraMenu {
            VelmoraMenuItem { text: "Rec.709 for this clip"; onTriggered: look.rec709 = true }
            VelmoraMenuItem { text: "Log for this clip"; onTriggered: look.rec709 = false }
            VelmoraMenuItem {
                text: "Same as all clips"
                shown: look.own
                onTriggered: look.rec709 = look.looks.allRec709
            }
            VelmoraMenuSeparator {}
            VelmoraMenuItem { text: "Rec.709 for all clips"; onTriggered: look.looks.setAllRec709(true) }
            VelmoraMenuItem { text: "Log for all clips"; onTriggered: look.looks.setAllRec709(false) }
        }
    }
}
