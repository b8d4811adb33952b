// The main window: batch tabs on top, the clips on the left, the steps on the right.
import QtQuick
import QtQuick.Layouts
import Velmora.Looks
import Velmora.Queue
import Velmora.Shell

Window {
    id: window

    required property TamberView view
    required property Looks looks

    width: 1120
    height: 760
    minimumWidth: 980
    minimumHeight: 620
    title: view.frame.title
    color: PrintPalette.paper
    onClosing: close => {
        close.accepted = false
        view.delegate.requestClose()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Toolbar { view: window.view; Layout.fillWidth: true }
        HorizonLine { frame: window.view.frame; Layout.fillWidth: true }
        RowLayout {
            spacing: 0

            ColumnLayout {
                spacing: 0

                QueueHeader { view: window.view; looks: window.looks; Layout.fillWidth: true }
                Banners { view: window.view; Layout.leftMargin: 26; Layout.rightMargin: 26 }
                ClipList {
                    view: window.view
                    looks: window.looks
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }
            Hairline { Layout.fillHeight: true }
            StepsPanel { view: window.view; Layout.fillHeight: true }
        }
    }

    Loader {
        active: window.view.showingSettings
        sourceComponent: SettingsSheet { view: window.view; looks: window.looks; visible: true }
    }
    PromptSheet { prompter: window.view.prompter }

    Shortcut { sequence: "Ctrl+O"; onActivated: window.view.files.chooseFiles() }
    Shortcut { sequence: "Ctrl+Shift+O"; onActivated: window.view.files.chooseFolders() }
    Shortcut { sequence: "Ctrl+,"; onActivated: window.view.showingSettings = true }
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: window.view.delegate.requestQuit()
    }
}
