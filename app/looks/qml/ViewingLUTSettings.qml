// The settings sheet's section for adding, replacing and removing the official viewing LUTs.
import QtQuick
import QtQuick.Layouts
import Velmora.Looks
import Velmora.Shell

ColumnLayout {
    id: section

    property Looks looks
    readonly property var settings: looks?.lutSettings ?? { rows: [], problem: "" }

    spacing: 10

    SectionTitle { text: "Thumbnail LUTs" }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: rows.implicitHeight
        radius: 9
        color: PrintPalette.panel

        Column {
            id: rows
            width: parent.width

            Repeater {
                // By count, so that an install keeps the rows and the keyboard focus.
                model: section.settings.rows.length

                ViewingLUTRow {
                    required property int index

                    width: rows.width
                    lut: section.settings.rows[index] ?? {}
                    onChooseRequested: section.settings.choose(index)
                    onRemoveRequested: section.settings.remove(index)

                    Hairline { visible: parent.index > 0; width: parent.width }
                }
            }
        }
    }

    PlainText {
        Layout.fillWidth: true
        visible: text !== ""
        text: section.settings.problem
        size: 11
        color: PrintPalette.warning
        wrapMode: Text.Wrap
    }

    PlainText {
        Layout.fillWidth: true
        text: "Thumbnails are the camera’s own preview of each clip, recorded in log. Rec.709 converts them with "
              + "Velmora’s own conversion, built from RED’s and Nikon’s published log curves and close to the "
              + "official look. For the exact look the camera’s REC.709 view and DaVinci Resolve show, add RED’s "
              + "and Nikon’s official Rec.709 LUTs (free downloads). The same look is used in Compare."
        size: 11
        color: PrintPalette.dim
        wrapMode: Text.Wrap
        lineHeight: 1.2
    }
}
