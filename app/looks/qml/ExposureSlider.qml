// A clip's preview exposure, in thirds of a stop.
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmora.Looks
import Velmora.Shell

RowLayout {
    id: control

    property alias looks: look.looks
    property alias source: look.source
    property real sliderWidth: 96
    property bool showLabel: true
    property real nameWidth: 0  // at least, to line up with other sliders

    Layout.fillWidth: false
    spacing: 6

    ClipLook { id: look }

    AdjustmentName { Layout.minimumWidth: control.nameWidth; visible: control.showLabel; text: "ISO" }
    VelmoraSlider {
        objectName: "exposure"
        Layout.preferredWidth: control.sliderWidth
        from: look.stopsRange.from
        to: look.stopsRange.to
        origin: 0
        stepSize: look.stopsRange.step
        snapMode: T.Slider.SnapAlways
        value: look.stops
        label: look.stopsName
        tip: "Brighten or darken the previews like changing ISO: +1 stop doubles it. "
             + "Useful for footage exposed to the right. Your files never change."
        onMoved: look.stops = value
    }
    AdjustmentValue { text: look.stopsText; adjusted: look.exposed }
    ResetButton { visible: look.exposed; tip: "Back to as shot"; onClicked: look.stops = 0 }
}
