// The scope over the viewer: as a panel in its corner, or across the whole picture.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Scopes
import Velmora.Shell

Item {
    id: root

    required property CompareView view
    readonly property CompareSettings settings: view.settings
    readonly property var scope: view.panels.scope

    ScopeView {
        objectName: "fullScope"
        anchors.fill: parent
        visible: root.settings.scopeFull
        opacity: root.settings.scopeOpacity
        transparent: true
        kind: root.settings.scopeKind
        image: root.scope.image
    }
    Plate {
        // Above the row of size chips and controls.
        anchors { bottom: parent.bottom; bottomMargin: 56; horizontalCenter: parent.horizontalCenter }
        visible: root.settings.scopeFull && root.scope.comparing
        horizontalPadding: 10
        verticalPadding: 6
        radius: height / 2
        shade: 0.6
        contentItem: ScopeLegend { scope: root.scope }
    }

    Plate {
        id: panel

        readonly property size natural: root.settings.scopeKind === "Vectorscope" ? Qt.size(260, 260) : Qt.size(380, 210)
        // No larger than the viewer, or the controls would slide out of reach.
        readonly property real factor: Math.min(root.settings.scopeScale, (root.height - 92) / natural.height)

        objectName: "scopePanel"
        anchors { right: parent.right; bottom: parent.bottom; margins: 10 }
        padding: 8
        radius: 9
        shade: 0.82
        outline: PrintPalette.alpha("white", 0.15)

        background.children: MouseArea { anchors.fill: parent; hoverEnabled: true }
        contentItem: ColumnLayout {
            spacing: 6

            ScopeControls { settings: root.settings; comparing: root.scope.comparing }
            ScopeView {
                objectName: "scope"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.round(panel.natural.width * panel.factor)
                Layout.preferredHeight: Math.round(panel.natural.height * panel.factor)
                visible: !root.settings.scopeFull
                kind: root.settings.scopeKind
                image: root.scope.image

                Tip { text: "Video scopes of the pictures shown. Hover over a picture to read its exact values." }
            }
            ScopeLegend { visible: !root.settings.scopeFull && root.scope.comparing; scope: root.scope }
        }
    }
}
