// One quality level, with what the clips would become at it.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

Pressable {
    id: root

    required property var level  // a LevelRow
    readonly property color tint: PrintPalette.level(level.id)

    objectName: "level " + level.id
    radius: 8
    horizontalPadding: 10
    verticalPadding: 8
    tip: footnoteTip.hovered && level.footnoteTip ? level.footnoteTip : level.tip
    Accessible.role: Accessible.RadioButton
    Accessible.name: level.label
    Accessible.checked: level.selected

    contentItem: RowLayout {
        spacing: 10

        Rectangle {
            implicitWidth: 15
            implicitHeight: 15
            radius: 7.5
            color: "transparent"
            border { width: 1.5; color: root.level.selected ? root.tint : PrintPalette.faint }

            Rectangle {
                anchors.centerIn: parent
                visible: root.level.selected
                width: 7
                height: 7
                radius: 3.5
                color: root.tint
            }
        }
        ColumnLayout {
            spacing: 3

            RowLayout {
                spacing: 6

                LevelCode {
                    text: root.level.code
                    tint: root.tint
                    wash: root.level.selected ? 0.18 : 0.08
                    border.color: PrintPalette.alpha(root.tint, root.level.selected ? 0.9 : 0.4)
                }
                PlainText { text: root.level.title; weight: Font.DemiBold }
            }
            Note { text: root.level.detail; lineHeight: 1; maximumLineCount: 2; elide: Text.ElideRight }
        }
        ColumnLayout {
            id: figures
            Layout.fillWidth: false
            spacing: 2

            LayoutRefresh { layout: figures }
            Figure {
                Layout.alignment: Qt.AlignRight
                text: root.level.size
                size: 13
                weight: Font.DemiBold
                color: PrintPalette.ink
            }
            Figure {
                Layout.alignment: Qt.AlignRight
                Layout.maximumWidth: 104
                text: root.level.remark
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignRight
            }
            Figure {
                Layout.alignment: Qt.AlignRight
                text: root.level.footnote
                size: 10
                color: PrintPalette.faint

                HoverHandler { id: footnoteTip }
            }
        }
    }
    background: Rectangle {
        implicitHeight: 46
        radius: root.radius
        color: Qt.tint(PrintPalette.panel, root.level.selected ? PrintPalette.alpha(root.tint, 0.1)
                                                               : PrintPalette.alpha(PrintPalette.ink, root.hovered ? 0.04 : 0))
        border.color: Qt.tint(color, root.level.selected ? PrintPalette.alpha(root.tint, 0.4) : PrintPalette.line)
    }
}
