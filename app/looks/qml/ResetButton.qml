// Takes an adjustment back.
import QtQuick
import Velmora.Shell

IconButton {
    iconName: "arrow-counterclockwise"
    size: 12
    padding: 4
}
