// The compare window: the header, the pictures and their transport, and everything else below them.
import QtQuick
import QtQuick.Layouts
import Velmora.Compare
import Velmora.Shell

Window {
    id: window

    required property CompareView view

    title: view.panels.header.windowTitle
    width: 1320
    height: 960
    minimumWidth: 980
    minimumHeight: 760
    color: PrintPalette.paper

    Shortcut { sequences: ["Escape", "Ctrl+W"]; onActivated: window.close() }

    PlainText {
        anchors.centerIn: parent
        visible: !content.visible
        text: "This clip is no longer in the queue."
        color: PrintPalette.dim
    }

    ColumnLayout {
        id: content
        anchors { fill: parent; margins: 20; topMargin: 14; bottomMargin: 6 }
        visible: window.view.panels.header.hasClip
        spacing: 10

        CompareHeader { view: window.view; onDone: window.close() }
        ViewerArea {
            view: window.view
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 290
        }
        Transport { view: window.view }

        // In a low window the pictures keep their room, and this part scrolls.
        ScrollColumn {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            Layout.maximumHeight: contentHeight
            Layout.leftMargin: -padding
            Layout.rightMargin: -16  // the scroll bar stands in the window's margin
            padding: 4
            trailingRoom: 12
            spacing: 10
            interactive: contentHeight > height

            OptionsRows { view: window.view }
            PickerReadout { view: window.view }
            CompareNotes { notes: window.view.panels.notes }
            FilmStripRow { view: window.view }
        }
    }
}
