// The settings. Every change takes effect at once.
import QtQuick
import QtQuick.Layouts
import Velmora.Looks
import Velmora.Queue
import Velmora.Shell

Sheet {
    id: root

    required property TamberView view
    required property Looks looks
    readonly property var settings: view.settings

    component Section: ColumnLayout {
        property alias title: heading.text

        spacing: 10

        SectionTitle { id: heading }
    }
    component Divider: Hairline { Layout.fillWidth: true }

    width: 600
    height: Math.min(720, parent.height - 2 * margins)
    padding: 1
    bottomPadding: 6
    onClosed: view.showingSettings = false

    contentItem: ColumnLayout {
        spacing: 0
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Settings")

        RowLayout {
            Layout.margins: 28
            Layout.topMargin: 22
            Layout.bottomMargin: 14

            PlainText { Layout.fillWidth: true; text: qsTr("Settings"); size: 20; weight: Font.DemiBold }
            VelmoraButton {
                text: qsTr("Done")
                onClicked: root.close()

                Shortcut { sequences: ["Return", "Enter"]; onActivated: root.close() }
            }
        }
        Divider {}
        ScrollColumn {
            objectName: "settings"
            Layout.fillWidth: true
            Layout.fillHeight: true
            padding: 28
            spacing: 22

            Section {
                title: qsTr("Updates")
                spacing: 8

                VelmoraSwitch {
                    Layout.fillWidth: true
                    text: qsTr("Check for updates automatically (once a day)")
                    value: root.view.updates.automatic
                    onPicked: wanted => root.view.updates.automatic = wanted
                }
                Note {
                    text: qsTr("A check sends the app and updater version numbers; the update server also sees your IP address. Your footage and files are never sent.")
                }
                TextButton { text: qsTr("Check for Updates Now"); onClicked: root.view.updates.checkForUpdates() }
            }
            Section {
                title: qsTr("Watch folders")

                WatchSettings { view: root.view }
            }
            Divider {}
            ViewingLUTSettings { Layout.fillWidth: true; looks: root.looks }
            Divider {}
            Section {
                title: qsTr("Safety check")

                Repeater {
                    model: root.settings.verifyModes.length

                    ColumnLayout {
                        id: option

                        required property int index
                        readonly property var mode: root.settings.verifyModes[index]

                        spacing: 1

                        VelmoraCheckBox {
                            radio: true
                            enabled: !root.settings.verifyLocked
                            text: option.mode.title
                            value: option.mode.id === root.settings.verifyMode
                            onPicked: root.view.send("verification", {mode: option.mode.id})
                            Accessible.description: option.mode.detail
                        }
                        Note { Layout.leftMargin: 24; text: option.mode.detail }
                    }
                }
                Note {
                    text: qsTr("Every setting produces the exact same file. It only changes how thoroughly Velmora double-checks each frame before saving. Change it between batches.")
                }
            }
            Divider {}
            Section {
                title: qsTr("When Velmora opens and finishes")

                VelmoraCheckBox {
                    text: qsTr("Restore the last queue on launch")
                    value: root.settings.restore
                    onPicked: enabled => root.view.send("restore", {enabled})
                }
                VelmoraCheckBox {
                    text: qsTr("Keep folder structure when adding folders")
                    value: root.settings.keepFolders
                    onPicked: enabled => root.view.send("keep_folders", {enabled})
                }
                VelmoraCheckBox {
                    text: qsTr("Keep original file names (no level suffix)")
                    value: root.settings.keepNames
                    onPicked: enabled => root.view.send("keep_names", {enabled})
                }
                Note {
                    Layout.leftMargin: 24
                    Layout.topMargin: -6
                    text: qsTr("Lets DaVinci Resolve relink a project to the compressed clips (File ▸ Relink, or Change Source Folder). Save to a different folder than the originals.")
                }
                VelmoraCheckBox {
                    text: qsTr("Notify me when a batch finishes")
                    value: root.view.notifier.notifyOnFinish
                    onPicked: wanted => root.view.notifier.notifyOnFinish = wanted
                }
                Note {
                    text: qsTr("Finished clips are remembered by content, so adding the same file again won’t create a duplicate unless you ask for a new export.")
                }
            }
            Divider {}
            Section {
                title: qsTr("About Velmora")
                spacing: 6

                Note {
                    lineHeight: 1.25
                    text: qsTr("Velmora recompresses R3D NE and N-RAW footage recorded on the Nikon ZR into smaller RAW files that stay fully editable, at the resolution they were shot at, or with 6K brought to 4K, without debayering. Originals are never modified, every file is checked before it’s saved, and nothing about your footage ever leaves your computer: no accounts, no tracking. Four levels, set by the ZR's own bitrates for each clip's mode and frame rate: VL-HQ Master (the camera's High ÷ 1.5), VL-MQ Studio (the camera's own N-RAW Normal), VL-ELQ Edit (High ÷ 3) and VL-XLQ Max (High ÷ 4). 4K from 6K follows the camera's 4K bitrates the same way. Footage already recorded at Normal steps down 1.5×, 2×, 3× and 4×. Step 2 shows what your own clips become at each level. Savings vary with the footage. Thumbnails are the camera’s own preview of each clip, shown in log or through the official RED or Nikon Rec.709 LUT you add above.")
                }
                Note { text: root.view.settings.version }
            }
        }
    }
}
