// The navigator, and beside it the options. Each line wraps in a narrow window.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Looks
import Velmora.Shell

RowLayout {
    id: root

    required property CompareView view
    readonly property var options: view.panels.options
    readonly property CompareActions actions: view.actions
    readonly property CompareSettings settings: view.settings
    readonly property real adjustmentOpacity: options.bypass ? 0.4 : 1

    spacing: 22

    Navigator { Layout.alignment: Qt.AlignTop; Layout.topMargin: 1; view: root.view }

    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        spacing: 7

        OptionsLine {
            OptionGroup {
                caption: "View"
                leads: true

                SegmentedControl {
                    implicitHeight: 24
                    label: "View"
                    choices: [{id: Compare.SideBySide, title: "Side by side"}, {id: Compare.Split, title: "Split"},
                              {id: Compare.Difference, title: "Difference",
                               tip: "Difference shows what compression changed, amplified 8×. Black means identical."}]
                    value: root.view.panels.viewer.layout
                    onPicked: layout => root.actions.setLayout(layout)
                }
            }
            OptionGroup {
                Capsule {
                    id: bypass
                    size: 12
                    lit: root.options.bypass
                    iconName: lit ? "eye-slash" : "eye"
                    text: root.options.bypassLabel
                    tip: "Before and after for your adjustments: switches this clip’s ISO, temperature, "
                         + "tint and denoise off for a moment (they aren’t reset) so you see where the "
                         + "picture started. Rec.709 stays on. Shortcut: \\"
                    onClicked: root.actions.toggleBypass()

                    Shortcut { sequence: "\\"; enabled: bypass.visible; onActivated: bypass.clicked() }
                }
            }
            OptionGroup {
                KeySwitch {
                    text: "Scopes"
                    keys: "Ctrl+Shift+S"
                    tip: "Waveform, RGB parade, vectorscope and histogram of the pictures, with both sides "
                         + "superimposed in two colours. Hover over a picture to read its exact values. "
                         + "Ctrl+Shift+S"
                    value: root.settings.scopesOn
                    onPicked: on => root.settings.scopesOn = on
                }
            }
            OptionGroup {
                KeySwitch {
                    text: "Denoise"
                    tip: "Compare after the same temporal noise reduction on both sides: each pixel "
                         + "averaged with the 2 frames before and after where nothing moved. Shows whether "
                         + "the compressed footage still cleans up like the original."
                    value: root.options.denoise
                    onPicked: on => root.actions.setDenoise(on)
                }
            }
            OptionGroup {
                caption: "Picture"
                leads: true

                SegmentedControl {
                    implicitHeight: 24
                    enabled: root.options.lookEnabled
                    label: "Picture"
                    choices: [{id: true, title: "Rec.709"}, {id: false, title: "Log"}]
                    value: root.options.rec709
                    onPicked: rec709 => root.actions.lookChosen(rec709)
                }
                MenuPicker {
                    implicitHeight: 24
                    label: "For"
                    tip: "Whether switching Rec.709 / Log changes only this clip (it gets a badge in the "
                         + "queue) or every clip."
                    choices: [{id: "clip", title: "This clip"}, {id: "all", title: "All clips"}]
                    value: root.settings.lookScope
                    onPicked: scope => root.settings.lookScope = scope
                }
            }
        }

        OptionsLine {
            OptionGroup {
                caption: "Zoom"
                leads: true

                ZoomSlider { actions: root.actions; zoom: root.options.zoom }
            }
            ReferencePicker { view: root.view }
            OptionGroup {
                visible: root.options.sizesDiffer

                SegmentedControl {
                    implicitHeight: 24
                    label: "Scale"
                    choices: [{id: true, title: "Match size"}, {id: false, title: "Native pixels"}]
                    value: root.settings.matchSize
                    onPicked: match => root.settings.matchSize = match

                    Tip {
                        text: "Match size scales the smaller file to the larger one, so side by side, "
                              + "split and difference line up. Native pixels (side by side) shows each file "
                              + "at its own pixel size, so you can see how much more detail the larger file "
                              + "holds."
                    }
                }
            }
        }

        // Both groups are as wide as they can get, so that no slider moves away while it is dragged.
        OptionsLine {
            OptionGroup {
                implicitWidth: 404
                caption: "ISO"
                leads: true

                ExposureSlider {
                    opacity: root.adjustmentOpacity
                    looks: root.view.looks
                    source: root.options.source
                    sliderWidth: 140
                    showLabel: false
                }
            }
            OptionGroup {
                implicitWidth: 664
                caption: "White balance"

                WhiteBalanceSliders {
                    opacity: root.adjustmentOpacity
                    looks: root.view.looks
                    source: root.options.source
                    sliderWidth: 100
                }
                LinkText {
                    visible: root.options.adjusted
                    text: "Same for all clips"
                    tip: "Gives every clip in the queue this clip’s ISO, temperature and tint. "
                         + "Each clip can still be changed on its own afterwards."
                    onClicked: root.actions.adjustAllClips()
                }
            }
        }

        LinkRow { view: root.view }
        RightRow { visible: root.options.rightRow; view: root.view }
    }
}
