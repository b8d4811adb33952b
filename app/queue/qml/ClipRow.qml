// One clip: what it is, what it becomes, and how far that has come.
// The controls stand beside the name in a wide row, under it otherwise, and in a narrow one under the thumbnail too.
import QtQuick
import QtQuick.Layouts
import Velmora.Looks
import Velmora.Queue
import Velmora.Shell

Rectangle {
    id: root

    required property TamberView view
    required property Looks looks
    required property var item  // a ClipRowContent
    readonly property bool wide: width > 1040
    readonly property bool narrow: width < 660

    objectName: item.name
    height: column.implicitHeight + 24
    radius: 10
    color: item.encoding ? PrintPalette.raised : PrintPalette.panel
    border.color: Qt.tint(color, item.encoding ? PrintPalette.alpha(PrintPalette.accent, 0.35) : PrintPalette.line)
    Accessible.role: Accessible.ListItem
    Accessible.name: item.name

    ColumnLayout {
        id: column
        x: 14
        y: 12
        width: root.width - 2 * x
        spacing: 10

        GridLayout {
            columnSpacing: 12
            rowSpacing: 7

            VelmoraCheckBox {
                objectName: "select"
                Layout.rowSpan: root.narrow ? 1 : 2
                value: root.item.selected
                enabled: !root.item.encoding
                onPicked: selected => root.view.send("select", {id: root.item.id, selected})
                Accessible.name: root.item.selectName
            }
            ClipThumb {
                Layout.rowSpan: root.narrow ? 1 : 2
                Layout.preferredWidth: 96
                looks: root.looks
                base: root.item.thumb
                log: root.item.thumbLog
                source: root.item.source
            }
            ColumnLayout {
                Layout.rowSpan: root.wide ? 2 : 1
                spacing: 4

                ClipNameLine { looks: root.looks; item: root.item }
                PlainText { Layout.fillWidth: true; text: root.item.meta; size: 11; color: PrintPalette.dim }
            }
            ClipControls {
                Layout.row: root.wide ? 0 : 1
                Layout.column: root.wide ? 3 : root.narrow ? 1 : 2
                Layout.rowSpan: root.wide ? 2 : 1
                Layout.columnSpan: root.narrow ? 2 : 1
                Layout.fillWidth: !root.wide
                view: root.view
                item: root.item
            }
        }
        Loader {
            Layout.fillWidth: true
            Layout.leftMargin: 28
            active: root.item.progress.shown || root.item.result.shown
            visible: active
            sourceComponent: root.item.encoding ? progressMeter : resultMeter
        }
        Note {
            Layout.leftMargin: 28
            text: root.item.note
            color: PrintPalette.warning
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }

    Component { id: progressMeter; ClipProgress { meter: root.item.progress } }
    Component {
        id: resultMeter

        ClipResult {
            meter: root.item.result
            tint: root.item.levelColor
            onCompareRequested: root.view.compareRequested(root.item.id)
        }
    }
}
