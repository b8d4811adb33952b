// The line under the top bar, which fills as the batch goes on.
import QtQuick
import Velmora.Queue
import Velmora.Shell

Item {
    id: root

    required property var frame

    implicitHeight: 3
    Accessible.role: Accessible.ProgressBar
    Accessible.name: frame.progressName

    Rectangle { anchors.fill: parent; gradient: Afterglow {} opacity: root.frame.running ? 0.18 : 0.55 }
    Rectangle { width: root.frame.fraction * root.width; height: root.height; gradient: Afterglow {} }
}
