// The heading of a group of settings or clips.
import QtQuick
import Velmora.Shell

PlainText {
    size: 12
    weight: Font.DemiBold
    color: PrintPalette.dim
    Accessible.role: Accessible.Heading
}
