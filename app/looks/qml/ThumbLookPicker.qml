// Chooses the look of all clips.
import QtQuick
import QtQuick.Layouts
import Velmora.Looks
import Velmora.Shell

RowLayout {
    id: picker

    property Looks looks
    property bool showLabel: true

    Layout.fillWidth: false
    spacing: 8

    PlainText { visible: picker.showLabel; text: segments.label; size: 11; color: PrintPalette.dim }
    SegmentedControl {
        id: segments
        label: "Thumbnails"
        size: 11
        choices: [{ id: true, title: "Rec.709" }, { id: false, title: "Log" }]
        value: picker.looks?.allRec709
        onPicked: rec709 => picker.looks.setAllRec709(rec709)
    }

    Tip {
        text: "All clips in Rec.709 (your official LUT if added in Settings, otherwise the built-in conversion), "
              + "or as recorded in log. To change one clip only, click the 709/LOG badge on its row. "
              + "Doesn’t change your files."
    }
}
