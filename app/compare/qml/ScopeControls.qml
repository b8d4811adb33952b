// Which scope, of which picture, and how large or how faint.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Shell

RowLayout {
    id: root

    required property CompareSettings settings
    required property bool comparing
    readonly property bool full: settings.scopeFull

    spacing: 4

    Shortcut { sequence: "X"; enabled: flip.visible; onActivated: flip.clicked() }

    MenuPicker {
        objectName: "scopeKind"
        label: "Scope"
        size: 11
        choices: root.settings.scopeKinds
        value: root.settings.scopeKind
        onPicked: kind => root.settings.scopeKind = kind
    }
    SegmentedControl {
        visible: root.comparing
        label: "Of"
        size: 10
        choices: [{id: "both", title: "A/B"}, {id: "left", title: "Left"}, {id: "right", title: "Right"}]
        value: root.settings.scopeSource
        onPicked: source => root.settings.scopeSource = source

        Tip {
            text: "A/B: both pictures superimposed, left in blue and right in orange (white where they agree). "
                  + "Left or Right: the real scope of that picture alone, in its own colours."
        }
    }
    IconButton {
        id: flip
        visible: root.comparing
        iconName: "arrow-left-right"
        size: 12
        tip: "Flip the scope between the left and right picture (X). Flip back and forth to see the traces shift."
        onClicked: root.settings.flipScopeSource()
    }
    Item { Layout.fillWidth: true }  // the size slider stays under the pointer as the panel widens
    Icon { name: root.full ? "circle-half" : "arrows-angle-expand"; size: 10; color: PrintPalette.dim }
    VelmoraSlider {
        Layout.preferredWidth: 64
        visible: !root.full
        from: 0.6
        to: 2.2
        tip: "Size of the scope."
        value: root.settings.scopeScale
        onMoved: root.settings.scopeScale = value
    }
    VelmoraSlider {
        Layout.preferredWidth: 90
        visible: root.full
        from: 0.15
        to: 1
        tip: "Opacity of the scope over the picture."
        value: root.settings.scopeOpacity
        onMoved: root.settings.scopeOpacity = value
    }
    IconButton {
        iconName: root.full ? "pip" : "fullscreen"
        size: 12
        tip: root.settings.scopeFullTip
        onClicked: root.settings.scopeFull = !root.full
    }
    IconButton {
        iconName: "x-lg"
        size: 12
        text: "Close the scopes"
        onClicked: root.settings.scopesOn = false
    }
}
