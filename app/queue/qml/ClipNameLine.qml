// A clip's name and its badges.
import QtQuick
import QtQuick.Layouts
import Velmora.Looks
import Velmora.Queue
import Velmora.Shell

RowLayout {
    id: root

    required property Looks looks
    required property var item

    spacing: 8

    PlainText {
        Layout.fillWidth: true
        Layout.maximumWidth: Math.ceil(implicitWidth)
        text: root.item.name
        weight: Font.DemiBold
        elide: Text.ElideMiddle
    }
    CodecBadge { badge: root.item.codec }
    ClipLookBadge { visible: root.item.thumb !== ""; looks: root.looks; source: root.item.source }
    Badge {
        visible: text !== ""
        text: root.item.normalBadge
        size: 9
        radius: height / 2
        tint: root.item.normalTooHeavy ? PrintPalette.warning : PrintPalette.dim

        Tip {
            text: qsTr("Recorded at the camera’s Normal bitrate, so the camera file is already about half the size of a High recording. Edit and Max would look muddy on this clip (with the Detail guard on they keep extra detail instead, and barely shrink it). Studio is the smallest clean size for it.")
        }
    }
    Badge { visible: root.item.proxy; text: qsTr("PROXY"); size: 9; radius: height / 2; tint: PrintPalette.blue }
    Item { Layout.fillWidth: true }
}
