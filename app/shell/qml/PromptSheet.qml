// Shows the prompter's question. Return presses the first button, Escape the last.
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmora.Shell

Sheet {
    id: sheet

    required property Prompter prompter
    readonly property var prompt: prompter.current

    function answer(button) { prompter.answer(button, field.text) }

    function prepare() {
        field.text = prompter.current.fieldText
        field.selectAll()
        if (prompter.asking)
            (prompter.current.hasField ? field : form).forceActiveFocus()
    }

    z: 1
    visible: prompter.asking
    closePolicy: T.Popup.NoAutoClose
    contentWidth: Math.max(360, buttons.implicitWidth)
    onOpened: prepare()
    onPromptChanged: prepare()

    contentItem: ColumnLayout {
        id: form
        spacing: 10
        Keys.onReturnPressed: sheet.answer(0)
        Keys.onEnterPressed: sheet.answer(0)
        Keys.onEscapePressed: sheet.answer(sheet.prompt.buttons.length - 1)
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.prompt.title

        Note { text: sheet.prompt.title; size: 15; weight: Font.DemiBold; color: PrintPalette.ink }
        Note { text: sheet.prompt.text; size: 12 }
        VelmoraTextField {
            id: field
            Layout.fillWidth: true
            visible: sheet.prompt.hasField
            placeholderText: sheet.prompt.placeholder
            Accessible.name: sheet.prompt.title
        }
        Row {
            id: buttons
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            layoutDirection: Qt.RightToLeft
            spacing: 8

            Repeater {
                model: sheet.prompt.buttons

                VelmoraButton {
                    required property int index
                    required property string modelData

                    width: Math.max(76, implicitWidth)
                    text: modelData
                    primary: index === 0
                    onClicked: sheet.answer(index)
                    Keys.onReturnPressed: clicked()
                }
            }
        }
    }
}
