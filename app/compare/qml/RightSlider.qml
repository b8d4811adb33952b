// The right picture's own ISO, temperature or tint.
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmora.Compare
import Velmora.Shell

OptionGroup {
    id: root

    required property CompareActions actions
    required property int link
    required property var own
    readonly property bool iso: link === Compare.Iso

    visible: own.shown

    VelmoraSlider {
        objectName: "right " + root.caption
        Layout.preferredWidth: root.iso ? 120 : 110
        label: "Right picture, " + root.caption
        tint: SideColours.right
        from: root.own.range.from
        to: root.own.range.to
        origin: 0
        stepSize: root.own.range.step
        snapMode: T.Slider.SnapAlways
        value: root.own.value
        onMoved: root.actions.setRightValue(root.link, value)
    }
    PlainText {
        Layout.minimumWidth: root.iso ? 124 : 74
        text: root.own.readout
        size: 11
        color: root.iso || root.own.value !== 0 ? PrintPalette.accent : PrintPalette.faint
    }
}
