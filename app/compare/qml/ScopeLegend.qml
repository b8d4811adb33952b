// Says whose trace is whose.
import QtQuick
import Velmora.Compare
import Velmora.Shell

Row {
    id: root

    required property var scope

    component Entry: KeyedText {
        size: 10
        color: PrintPalette.alpha("white", 0.85)
    }

    spacing: 12

    Entry { visible: root.scope.overlay; key: SideColours.left; text: root.scope.leftName }
    Entry { visible: root.scope.overlay; key: SideColours.right; text: root.scope.rightName }
    Entry { visible: root.scope.overlay; key: "white"; text: "where they agree" }
    PlainText {
        visible: !root.scope.overlay
        text: root.scope.singleName
        size: 10
        weight: Font.DemiBold
        color: PrintPalette.alpha("white", 0.85)
    }
}
