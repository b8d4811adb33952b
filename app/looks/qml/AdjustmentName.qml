// The name before an adjustment's slider.
import QtQuick
import Velmora.Shell

PlainText {
    size: 11
    weight: Font.DemiBold
    color: PrintPalette.dim
    elide: Text.ElideNone
}
