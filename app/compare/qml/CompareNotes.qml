// The measurements of the area shown, and what the pictures are.
import QtQuick
import QtQuick.Layouts
import Velmora.Shell

ColumnLayout {
    id: root

    required property var notes

    // Room for the statistics too, so that the pictures stay in place when those come and go.
    Layout.minimumHeight: 33
    spacing: 3

    PlainText {
        Layout.fillWidth: true
        Layout.maximumWidth: Math.ceil(implicitWidth)
        visible: text !== ""
        text: root.notes.statsLine
        size: 11
        weight: Font.DemiBold
        color: PrintPalette.dim

        Tip {
            text: "Measured on the RAW data of the area shown. Clipped: photosites at the frame’s ceiling. "
                  + "Noise: the spread between neighbouring green photosites (on N-RAW’s scale for both file "
                  + "types, so N-RAW and R3D NE read alike); lower is cleaner. "
                  + "Two takes also differ in light and movement."
        }
    }
    Note { text: root.notes.footnote; color: PrintPalette.faint }
    Note { text: root.notes.formatNote; weight: Font.DemiBold; color: PrintPalette.accent }
    LayoutRefresh { layout: root }
}
