// How much brighter the right picture reads; it lights up once that can be seen.
import QtQuick
import Velmora.Compare
import Velmora.Shell

PlainText {
    required property var reading

    text: reading?.difference ?? ""
    size: 11
    font.family: "monospace"
    color: reading?.notable ? SideColours.right : PrintPalette.alpha("white", 0.6)
}
