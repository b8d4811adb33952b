// Why the application could not start, what became of its files, and the one thing left to do: quit.
import QtQuick
import QtQuick.Layouts
import Velmora.Shell

Window {
    id: window

    required property StartFailure failure

    width: 480
    height: content.implicitHeight + 2 * content.anchors.margins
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
        spacing: 10

        Note { text: window.failure.sentence; size: 15; weight: Font.DemiBold; color: PrintPalette.ink }
        Note { objectName: "detail"; text: window.failure.detail; size: 13; color: PrintPalette.ink }
        Note {
            objectName: "file"
            text: window.failure.file
            size: 12
            font.family: PrintPalette.mono
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }
        VelmoraButton {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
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
