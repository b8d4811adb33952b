// A switch among the options that a key flips too.
import QtQuick
import Velmora.Shell

VelmoraSwitch {
    id: control

    property alias keys: shortcut.sequence

    implicitHeight: 24
    size: 12

    Shortcut { id: shortcut; enabled: control.visible; onActivated: control.clicked() }
}
