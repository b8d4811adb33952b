// Why the application could not start, what became of its files, and the one thing left to do: quit.
import QtQuick
import QtQuick.Layouts
import Velmora.Shell

Window {
    id: window

    required property StartFailure failure
    // A long list of files scrolls rather than push the window, and Quit with it, off the screen.
    readonly property int tallest: Math.max(240, Screen.desktopAvailableHeight - 80)

    width: 480
    height: Math.min(texts.contentHeight + quit.implicitHeight + quit.Layout.topMargin
                     + 2 * content.anchors.margins, tallest)
    minimumWidth: 360
    minimumHeight: height
    maximumHeight: height
    title: "Velmora"
    color: PrintPalette.paper
    onClosing: failure.quit()

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 22
        spacing: 0

        ScrollColumn {
            id: texts
            objectName: "texts"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 10
            trailingRoom: contentHeight > height ? 14 : 0

            Note { text: window.failure.sentence; size: 15; weight: Font.DemiBold; color: PrintPalette.ink }
            Note { objectName: "detail"; text: window.failure.detail; size: 13; color: PrintPalette.ink }
            Note {
                objectName: "file"
                text: window.failure.file
                size: 12
                font.family: PrintPalette.mono
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
        }
        VelmoraButton {
            id: quit
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 18
            text: "Quit"
            primary: true
            focus: true
            onClicked: window.failure.quit()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Keys.onEscapePressed: clicked()
        }
    }
}
