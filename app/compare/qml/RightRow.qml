// The right picture's own values, for whatever is not linked.
import QtQuick
import Velmora.Compare

OptionsLine {
    id: root

    required property CompareView view
    readonly property var options: view.panels.options

    objectName: "rightRow"

    OptionGroup {
        KeyedText { key: SideColours.right; text: "Right picture"; size: 12; font.weight: Font.DemiBold }
    }
    RightSlider { caption: "ISO"; actions: root.view.actions; link: Compare.Iso; own: root.options.rightStops }
    RightSlider { caption: "Temp"; actions: root.view.actions; link: Compare.Temp; own: root.options.rightTemp }
    RightSlider { caption: "Tint"; actions: root.view.actions; link: Compare.Tint; own: root.options.rightTint }
    OptionGroup {
        visible: root.options.ownFraming
        caption: "Zoom"

        ZoomSlider { actions: root.view.actions; zoom: root.options.rightZoom }
    }
}
