// One clip: what it is, what it becomes, and how far that has come.
// The controls stand beside the name where there is room, and under it otherwise.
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
    readonly property bool oneLine: width > 1000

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

        RowLayout {
            spacing: 12

            VelmoraCheckBox {
                objectName: "select"
                value: root.item.selected
                enabled: !root.item.encoding
                onPicked: selected => root.view.send("select", {id: root.item.id, selected})
                Accessible.name: qsTr("Select %1").arg(root.item.name)
            }
            ClipThumb {
                objectName: "thumbnail"
                Layout.preferredWidth: 96
                looks: root.looks
                base: root.item.thumb
                log: root.item.thumbLog
                source: root.item.source
                zoomable: true
            }
            GridLayout {
                columns: root.oneLine ? 2 : 1
                columnSpacing: 12
                rowSpacing: 7

                ColumnLayout {
                    spacing: 4

                    ClipNameLine { looks: root.looks; item: root.item }
                    PlainText { Layout.fillWidth: true; text: root.item.meta; size: 11; color: PrintPalette.dim }
                }
                ClipControls { Layout.fillWidth: !root.oneLine; view: root.view; item: root.item }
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
