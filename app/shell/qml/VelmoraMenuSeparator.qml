// A rule between the groups of a VelmoraMenu.
import QtQuick
import QtQuick.Templates as T
import Velmora.Shell

T.MenuSeparator {
    id: control

    property bool shown: true

    implicitHeight: shown ? 9 : 0
    horizontalPadding: 7
    verticalPadding: 4
    contentItem: Hairline { visible: control.shown }
}
