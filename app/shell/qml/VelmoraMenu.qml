// A menu of VelmoraMenuItem, VelmoraMenuSeparator and nested VelmoraMenu, as wide as its widest entry.
import QtQuick
import QtQuick.Templates as T
import Velmora.Shell

T.Menu {
    id: menu

    function toggleBelow(item) {
        if (visible) {
            close()
            return
        }
        closePolicy = T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
        popup(item, 0, item.height + 4)
    }

    function widestEntry() {
        let widest = 140
        for (let index = 0; index < count; ++index)
            widest = Math.max(widest, itemAt(index)?.implicitWidth ?? 0)
        return Math.min(widest, 460)
    }

    implicitWidth: widestEntry() + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    margins: 8
    padding: 5
    overlap: 4
    delegate: VelmoraMenuItem {}
    background: FloatingPanel {}
    contentItem: ListView {
        implicitHeight: contentHeight
        model: menu.contentModel
        currentIndex: menu.currentIndex
        interactive: contentHeight > height
        clip: interactive
        boundsBehavior: Flickable.StopAtBounds
    }
}
