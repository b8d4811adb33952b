// What the right picture shares with the left one, and the switch of the colour pickers.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Shell

OptionGroup {
    id: root

    required property CompareView view
    readonly property var options: view.panels.options

    caption: "Link sides"
    leads: true

    Repeater {
        model: root.options.links.length

        Capsule {
            required property int index
            readonly property var chip: root.options.links[index]

            objectName: "link " + text
            lit: chip.linked
            iconName: lit ? "link-45deg" : "arrow-left-right"
            text: chip.label
            tip: chip.tip
            onClicked: root.view.actions.setLink(chip.link, !lit)
            Accessible.checkable: true
            Accessible.checked: lit
        }
    }
    LinkText { visible: root.options.anyUnlinked; text: "Link all"; onClicked: root.view.actions.linkAll() }
    Icon { Layout.leftMargin: 14; name: "eyedropper"; size: 12 }
    KeySwitch {
        text: "Colour pickers"
        keys: "Ctrl+Shift+P"
        tip: "Click a picture to drop a numbered colour picker on both pictures at once (up to 3), then "
             + "drag either one onto the matching spot. Each reads RGB and IRE; picker 1 drives Match "
             + "exposure. Ctrl+Shift+P"
        value: root.view.panels.viewer.picking
        onPicked: on => root.view.actions.setPicking(on)
    }
}
