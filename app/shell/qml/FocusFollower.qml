// Scrolls a Flickable so that the control which the keyboard has reached is in sight.
import QtQuick
import Velmora.Shell

QtObject {
    required property Flickable view
    readonly property Item focused: view.Window.activeFocusItem

    onFocusedChanged: {
        let ancestor = focused?.visualFocus ? focused : null
        while (ancestor && ancestor !== view)
            ancestor = ancestor.parent
        if (!ancestor)
            return
        const margin = 28
        const top = focused.mapToItem(view, 0, 0).y
        view.contentY += Math.min(top - margin, Math.max(0, top + focused.height + margin - view.height))
        view.returnToBounds()
    }
}
