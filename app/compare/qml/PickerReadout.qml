// What the colour pickers read, with Match exposure.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Shell

Plate {
    id: root

    required property CompareView view
    readonly property var readouts: view.panels.readouts

    component PickerValue: KeyedText {
        property bool absent

        Layout.preferredWidth: 228
        color: PrintPalette.alpha("white", absent ? 0.45 : 1)
        font.family: "monospace"
    }

    objectName: "pickers"
    Layout.fillWidth: true
    visible: readouts.pickersShown
    horizontalPadding: 10
    verticalPadding: 6

    contentItem: RowLayout {
        spacing: 16

        ColumnLayout {
            spacing: 1

            PlainText {
                Layout.preferredHeight: 24
                visible: lines.count === 0
                verticalAlignment: Text.AlignVCenter
                text: "Click a picture to drop colour picker 1 on both sides, then drag each onto the same "
                      + "spot (skin works best)."
                size: 11
                color: PrintPalette.alpha("white", 0.7)
            }
            Repeater {
                id: lines
                model: root.readouts.pickers.length

                RowLayout {
                    id: line

                    required property int index
                    readonly property var reading: root.readouts.pickers[index]

                    Layout.fillWidth: false
                    spacing: 12

                    PinNumber { number: line.index + 1; color: line.reading?.colour ?? "transparent" }
                    PickerValue {
                        key: SideColours.left
                        text: line.reading?.left ?? ""
                        absent: line.reading?.leftAbsent ?? true
                    }
                    PickerValue {
                        key: SideColours.right
                        text: line.reading?.right ?? ""
                        absent: line.reading?.rightAbsent ?? true
                    }
                    ReadingDifference { Layout.preferredWidth: 80; reading: line.reading }
                    IconButton {
                        padding: 4
                        iconName: "x-lg"
                        size: 10
                        tip: line.reading?.removeTip ?? ""
                        onClicked: root.view.actions.removePicker(line.index)
                    }
                }
            }
        }

        // The note stands beside the buttons where there is room, and else below them.
        GridLayout {
            Layout.alignment: Qt.AlignTop
            visible: lines.count > 0
            columns: root.width > 1200 ? 2 : 1
            columnSpacing: 16
            rowSpacing: 4

            RowLayout {
                Layout.fillWidth: false
                spacing: 10

                VelmoraButton {
                    enabled: root.readouts.canMatch
                    small: true
                    primary: true
                    iconName: "sun"
                    text: "Match exposure"
                    tip: "Sets the right picture’s ISO so picker 1 reads the same brightness on both "
                         + "sides: pick the same patch of skin on each and the two pictures compare at a "
                         + "matched exposure. Unlinks ISO; the left picture doesn’t change."
                    onClicked: root.view.actions.startMatch()
                }
                LinkText { text: "Clear"; onClicked: root.view.actions.clearPickers() }
            }
            PlainText {
                Layout.fillWidth: true
                Layout.preferredHeight: text ? implicitHeight : 0
                text: root.readouts.matchNote
                size: 11
                color: PrintPalette.alpha("white", 0.8)
                wrapMode: Text.Wrap
            }
        }
    }
}
