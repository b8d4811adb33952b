// An entry of a VelmoraMenu. `shown: false` leaves it out; `available: false` greys it.
import QtQuick
import QtQuick.Templates as T
import Velmora.Shell

T.MenuItem {
    id: control

    property bool ticked: false
    property bool shown: true
    property bool available: true
    property string iconName
    property string tip
    property string keys  // the shortcut, as a hint
    readonly property color color: !enabled ? PrintPalette.faint : highlighted ? PrintPalette.paper : PrintPalette.ink

    implicitWidth: shown ? Math.ceil(implicitContentWidth) + leftPadding + rightPadding : 0
    // An entry longer than the menu is wide goes on over more lines.
    implicitHeight: shown ? Math.max(26, Math.ceil(implicitContentHeight) + topPadding + bottomPadding) : 0
    enabled: shown && available
    hoverEnabled: true
    leftPadding: 26
    rightPadding: keys ? hint.implicitWidth + 34 : 26
    topPadding: 5
    bottomPadding: 5
    Accessible.checked: ticked
    Accessible.description: tip

    Tip { text: control.tip }

    contentItem: PlainText {
        visible: control.shown
        text: control.text
        color: control.color
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    background: Rectangle {
        visible: control.shown
        radius: 5
        color: control.highlighted ? PrintPalette.accent : "transparent"

        Icon {
            x: 7
            anchors.verticalCenter: parent.verticalCenter
            name: control.ticked ? "check-lg" : control.iconName
            size: 13
            color: control.color
        }
        Icon {
            anchors { right: parent.right; rightMargin: 7; verticalCenter: parent.verticalCenter }
            name: control.subMenu ? "chevron-right" : ""
            size: 10
            color: control.color
        }
        PlainText {
            id: hint
            anchors { right: parent.right; rightMargin: 9; verticalCenter: parent.verticalCenter }
            text: control.keys
            size: 12
            color: control.color
            opacity: 0.55
        }
    }
}
