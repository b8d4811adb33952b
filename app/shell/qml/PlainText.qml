// All text goes through this: names and messages come from files, and must never be read as markup.
import QtQuick
import Velmora.Shell

Text {
    property int size: 13
    property int weight: Font.Normal

    textFormat: Text.PlainText
    color: PrintPalette.ink
    font.pixelSize: size
    font.weight: weight
    elide: wrapMode === Text.NoWrap ? Text.ElideRight : Text.ElideNone
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
