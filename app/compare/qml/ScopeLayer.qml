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
    readonly property int margin: 10
    readonly property int bottomMargin: scope.comparing ? 48 : margin  // clear of the size chips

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
        anchors { left: parent.left; leftMargin: root.margin; verticalCenter: panel.verticalCenter }
        visible: root.settings.scopeFull && root.scope.comparing
        horizontalPadding: 10
        verticalPadding: 6
        radius: height / 2
        shade: 0.6
        contentItem: ScopeLegend { scope: root.scope }
    }

    Plate {
        id: panel

        readonly property size natural: root.settings.scopeKind === "Vectorscope" ? Qt.size(260, 260)
                                                                                  : Qt.size(380, 210)
        // No higher than the viewer, or the controls would slide out of reach.
        readonly property real room: root.height - root.margin - root.bottomMargin - 72

        objectName: "scopePanel"
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: root.margin; bottomMargin: root.bottomMargin }
        padding: 8
        radius: 9
        shade: 0.82
        outline: PrintPalette.alpha("white", 0.15)

        contentItem: ColumnLayout {
            spacing: 6

            ScopeControls { settings: root.settings; comparing: root.scope.comparing }
            ScopeView {
                objectName: "scope"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.round(panel.natural.width * root.settings.scopeScale)
                Layout.preferredHeight: Math.round(Math.min(panel.natural.height * root.settings.scopeScale, panel.room))
                visible: !root.settings.scopeFull
                kind: root.settings.scopeKind
                image: root.scope.image

                Tip {
                    text: "Video scopes of the pictures shown. Hover over a picture to read its exact values."
                }
            }
            ScopeLegend { visible: !root.settings.scopeFull && root.scope.comparing; scope: root.scope }
        }

        // Keeps the pointer from the picture beneath.
        MouseArea { anchors.fill: parent; z: -1; hoverEnabled: true }
    }
}
