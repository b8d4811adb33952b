// The watch folders, the health of their scanner, and the preset for what arrives in them.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

ColumnLayout {
    id: root

    required property TamberView view
    readonly property var settings: view.settings

    component HealthStat: ColumnLayout {
        property alias label: label.text
        property alias value: value.text

        Layout.fillWidth: false
        spacing: 2

        PlainText { id: value; size: 15; weight: Font.DemiBold }
        Figure { id: label }
    }

    component Caption: PlainText { Layout.preferredWidth: 80; color: PrintPalette.dim }

    component PresetPicker: RowLayout {
        id: line

        required property TamberView view
        property string key
        property alias label: picker.label
        property alias choices: picker.choices
        property alias value: picker.value

        visible: choices.length > 0

        Caption { text: picker.label }
        MenuPicker {
            id: picker
            Layout.preferredWidth: 220
            onPicked: value => line.view.send("watch_preset", {[line.key]: value})
        }
    }

    spacing: 10

    VelmoraSwitch {
        Layout.fillWidth: true
        text: qsTr("Compress new footage that appears in these folders")
        enabled: root.settings.watches.length > 0
        value: root.settings.watching
        onPicked: enabled => root.view.send("watch", {enabled})
    }
    Card {
        padding: 0
        spacing: 0

        Note {
            Layout.margins: 12
            visible: root.settings.watches.length === 0
            text: qsTr("No watch folders yet.")
            size: 12
        }
        Repeater {
            model: root.settings.watches.length

            ColumnLayout {
                id: entry

                required property int index
                readonly property var folder: root.settings.watches[index] ?? {path: "", present: true}

                spacing: 0

                Hairline { Layout.fillWidth: true; visible: entry.index > 0 }
                RowLayout {
                    Layout.margins: 12
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    spacing: 8

                    Icon {
                        name: entry.folder.present ? "folder" : "hdd"
                        color: entry.folder.present ? PrintPalette.dim : PrintPalette.warning
                    }
                    PlainText {
                        Layout.fillWidth: true
                        text: entry.folder.path
                        size: 12
                        color: entry.folder.present ? PrintPalette.ink : PrintPalette.dim
                        elide: Text.ElideMiddle
                    }
                    Figure {
                        visible: !entry.folder.present
                        text: qsTr("Offline")
                        weight: Font.Medium
                        color: PrintPalette.warning
                    }
                    TextButton {
                        text: qsTr("Remove")
                        onClicked: root.view.send("watch_remove", {path: entry.folder.path})
                    }
                }
            }
        }
    }
    Card {
        RowLayout {
            spacing: 26

            HealthStat { label: qsTr("Last scan"); value: root.settings.lastScan }
            HealthStat { label: qsTr("RAW files seen"); value: root.settings.filesSeen }
            HealthStat { label: qsTr("Still copying"); value: root.settings.stillCopying }
            Item { Layout.fillWidth: true }
            VelmoraButton {
                text: qsTr("Scan now")
                enabled: root.settings.canScan
                onClicked: root.view.send("watch_rescan")
            }
        }
        IconNote {
            visible: root.settings.offline
            iconName: "hdd"
            text: qsTr("A watch folder is offline. Reconnect its drive and watching resumes on the next scan.")
        }
    }
    VelmoraButton { text: qsTr("Add watch folder…"); onClicked: root.view.files.chooseWatch() }
    Card {
        spacing: 9

        PlainText { text: qsTr("Preset for watch-folder footage"); weight: Font.DemiBold }
        PresetPicker {
            view: root.view
            key: "profile"
            label: qsTr("Quality")
            choices: root.view.levels
            value: root.settings.presetLevel
        }
        PresetPicker {
            view: root.view
            key: "resolution"
            label: qsTr("Resolution")
            choices: root.view.output.resolutions
            value: root.settings.presetResolution
        }
        PresetPicker {
            view: root.view
            key: "format"
            label: qsTr("File type")
            choices: root.view.output.formats
            value: root.settings.presetFormat
        }
        RowLayout {
            Caption { text: qsTr("Save to") }
            Icon { name: "folder"; color: PrintPalette.dim }
            PlainText {
                Layout.fillWidth: true
                Layout.leftMargin: 2
                text: root.settings.presetDestination
                size: 12
                elide: Text.ElideMiddle
            }
            VelmoraButton { text: qsTr("Choose…"); small: true; onClicked: root.view.files.chooseWatchOutput() }
        }
    }
    Note {
        lineHeight: 1.25
        text: qsTr("Everything found in your watch folders is compressed with this preset and listed in its own Watch folders tab, whatever level you use elsewhere. Changing quality, resolution, file type or Save to while that tab is open updates the preset too. A new file starts after it has stopped changing for 10 seconds, with a 5-second countdown you can cancel. Watching continues while Velmora runs, even with the window closed.")
    }
}
