// One side's zoom, from the whole frame up to 400 %.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Shell

RowLayout {
    id: root

    required property CompareActions actions
    required property var zoom

    spacing: 8

    VelmoraSlider {
        Layout.preferredWidth: root.zoom.side === Compare.Left ? 140 : 110
        label: "Zoom"
        from: root.zoom.from
        to: 2
        value: root.zoom.position
        onMoved: root.actions.slideZoom(root.zoom.side, value)
        onPressedChanged: if (!pressed) root.actions.endZoom()
    }
    PlainText { objectName: "zoomReadout"; Layout.preferredWidth: 38; text: root.zoom.readout; size: 11 }
    Repeater {
        model: [{title: "Fit", zoom: 0}, {title: "100%", zoom: 1}, {title: "200%", zoom: 2}, {title: "400%", zoom: 4}]

        LinkText {
            required property var modelData

            objectName: "zoom " + text
            text: modelData.title
            onClicked: root.actions.setZoom(root.zoom.side, modelData.zoom)
        }
    }
}
