// One axis of white balance, over a track that shows where each end leads.
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmora.Looks
import Velmora.Shell

RowLayout {
    id: control

    property string name
    property var range  // an AdjustmentRange
    property real nameWidth: 0
    property real sliderWidth: 130
    property real valueWidth: 0
    property real value
    property string valueText
    property string label  // what a screen reader says of the slider
    property color low
    property color high

    signal moved(real value)
    signal released()

    spacing: 6

    AdjustmentName { Layout.minimumWidth: control.nameWidth; text: control.name }
    VelmoraSlider {
        id: slider
        objectName: control.name.toLowerCase()
        Layout.preferredWidth: control.sliderWidth
        from: control.range.from
        to: control.range.to
        stepSize: control.range.step
        snapMode: T.Slider.SnapAlways
        value: control.value
        label: control.label
        onMoved: control.moved(value)
        onPressedChanged: if (!pressed) control.released()

        background: Rectangle {
            x: slider.handle.width / 2
            y: Math.round((slider.height - height) / 2)
            width: slider.width - slider.handle.width
            height: 4
            radius: 2
            opacity: 0.7
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: control.low }
                GradientStop { position: 1; color: control.high }
            }
        }
    }
    AdjustmentValue { Layout.minimumWidth: control.valueWidth; text: control.valueText; adjusted: control.value !== 0 }
}
