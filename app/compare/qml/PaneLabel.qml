// Names a picture: its kind, then its details. `trailing` mirrors that for the right of a split.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Shell

RowLayout {
    id: root

    required property var pane
    property bool trailing: false

    height: 18
    spacing: 8
    layoutDirection: trailing ? Qt.RightToLeft : Qt.LeftToRight

    KindCapsule { kind: root.pane.kind }
    PlainText {
        Layout.fillWidth: true
        horizontalAlignment: root.trailing ? Text.AlignRight : Text.AlignLeft
        text: root.pane.label
        size: 12
        weight: Font.DemiBold
        color: PrintPalette.dim
        elide: Text.ElideMiddle
    }
}
