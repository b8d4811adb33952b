// An adjustment in words, in the accent unless it is as shot.
import QtQuick
import Velmora.Shell

PlainText {
    property bool adjusted

    size: 11
    color: adjusted ? PrintPalette.accent : PrintPalette.faint
    elide: Text.ElideNone
}
