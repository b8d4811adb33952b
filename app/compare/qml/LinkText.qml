// A small action among the options.
import QtQuick
import Velmora.Shell

TextButton {
    size: 11
    weight: Font.DemiBold
}
