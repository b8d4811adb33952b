// Hands the pointer's doings over a compared picture to the view.
import QtQuick
import Velmora.Compare

MouseArea {
    required property CompareActions actions
    required property int side

    function report(phase, mouse) {
        actions.drag(side, phase, Qt.point(mouse.x, mouse.y), (mouse.modifiers & Qt.AltModifier) !== 0)
    }

    anchors.fill: parent
    hoverEnabled: true
    onPressed: mouse => report(Compare.Began, mouse)
    onReleased: mouse => report(Compare.Ended, mouse)
    onPositionChanged: mouse => {
        actions.probeAt(side, Qt.point(mouse.x, mouse.y))
        if (pressed)
            report(Compare.Moved, mouse)
    }
    onEntered: actions.probeAt(side, Qt.point(mouseX, mouseY))
    onExited: actions.endProbe()
}
