// A Note behind an icon; a warning unless told otherwise.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

RowLayout {
    id: root

    property alias iconName: icon.name
    property alias iconColor: icon.color
    property alias text: note.text
    property alias color: note.color
    property alias maximumLineCount: note.maximumLineCount

    visible: text !== ""
    spacing: 7

    Icon { id: icon; Layout.alignment: Qt.AlignTop; Layout.topMargin: 1; size: 12; color: note.color }
    Note {
        id: note
        color: PrintPalette.warning
        elide: Text.ElideRight

        Tip { text: note.truncated ? note.text : "" }
    }
}
