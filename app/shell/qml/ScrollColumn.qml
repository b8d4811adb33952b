// A column that scrolls when it is too tall, and follows the keyboard focus.
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmora.Shell

Flickable {
    id: root

    default property alias content: column.data
    property alias spacing: column.spacing
    property int padding: 0
    property int trailingRoom: 0  // kept free for the scroll bar, beyond the padding
    property color ground: PrintPalette.paper

    contentHeight: column.implicitHeight + 2 * padding
    clip: true
    pixelAligned: true
    boundsBehavior: Flickable.StopAtBounds
    T.ScrollBar.vertical: VelmoraScrollBar {}

    ColumnLayout {
        id: column
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding - root.trailingRoom
        spacing: 0
    }
    // Fades the last line into the ground, to say that there is more.
    Rectangle {
        y: root.contentY + root.height - height
        width: root.width
        height: 28
        visible: !root.atYEnd
        gradient: Gradient {
            GradientStop { position: 0; color: PrintPalette.alpha(root.ground, 0) }
            GradientStop { position: 1; color: root.ground }
        }
    }
    FocusFollower { view: root }
}
