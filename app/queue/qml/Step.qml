// One of the steps on the right: its heading, then whatever is put into it.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

ColumnLayout {
    property alias number: header.number
    property alias title: header.title
    property alias detail: header.detail

    Layout.margins: 22
    Layout.topMargin: 18
    Layout.bottomMargin: 18
    spacing: 12

    StepHeader { id: header }
}
