// A clip's preview temperature and tint.
import QtQuick
import QtQuick.Layouts
import Velmora.Looks

RowLayout {
    id: control

    property alias looks: look.looks
    property alias source: look.source
    property real sliderWidth: 130
    property real nameWidth: 0  // at least, to line up with other sliders

    // The user has let go of a slider, or reset both.
    signal released()

    Layout.fillWidth: false
    spacing: 6

    ClipLook { id: look }

    BalanceSlider {
        Layout.rightMargin: 10
        name: "Temp"
        range: look.balanceRange
        nameWidth: control.nameWidth
        sliderWidth: control.sliderWidth
        valueWidth: 74  // the longest value, so that the tint slider stays in place
        value: look.temp
        valueText: look.tempText
        label: look.tempName
        low: Qt.rgba(0.45, 0.65, 1, 1)
        high: Qt.rgba(1, 0.7, 0.3, 1)
        onMoved: temp => look.temp = temp
        onReleased: control.released()
    }
    BalanceSlider {
        name: "Tint"
        range: look.balanceRange
        sliderWidth: control.sliderWidth
        value: look.tint
        valueText: look.tintText
        label: look.tintName
        low: Qt.rgba(0.4, 0.85, 0.4, 1)
        high: Qt.rgba(0.9, 0.4, 0.85, 1)
        onMoved: tint => look.tint = tint
        onReleased: control.released()
    }
    ResetButton {
        visible: look.temp !== 0 || look.tint !== 0
        tip: "Back to the neutral balance"
        onClicked: {
            look.temp = 0
            look.tint = 0
            control.released()
        }
    }
}
