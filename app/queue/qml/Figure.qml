// One figure in a line of small figures; it takes no room while it is empty.
import QtQuick
import Velmora.Queue
import Velmora.Shell

PlainText {
    visible: text !== ""
    size: 11
    color: PrintPalette.dim
}
