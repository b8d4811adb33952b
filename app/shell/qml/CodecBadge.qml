// Names a clip's kind of RAW.
import QtQuick
import Velmora.Shell

Badge {
    property string codec

    text: codec === "NR3D" ? "R3D-NE" : "N-RAW"
    tint: codec === "NR3D" ? PrintPalette.accent : PrintPalette.blue
}
