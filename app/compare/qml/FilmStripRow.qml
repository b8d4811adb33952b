// The clips of the queue, to switch between and to test all at once.
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmora.Compare
import Velmora.Shell

RowLayout {
    id: root

    required property CompareView view
    readonly property FilmStrip strip: view.strip

    objectName: "strip"
    visible: strip.count > 1
    spacing: 18

    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 4
        Layout.minimumWidth: 180
        Layout.fillWidth: false
        spacing: 3

        SectionTitle { text: "Queue" }
        PlainText {
            text: root.strip.summary
            size: 11
            color: PrintPalette.faint
        }
        RowLayout {
            Layout.topMargin: 8
            spacing: 6

            VelmoraButton {
                enabled: root.strip.testing === 0
                small: true
                text: "Test all"
                tip: "Test every clip in the queue at its own level, one after another "
                     + "(each at the frame last tested, else its middle). Nothing is saved."
                onClicked: root.view.actions.testAll()
            }
            Spinner { visible: root.strip.testing > 0; size: 11 }
            PlainText {
                visible: root.strip.testing > 0
                text: root.strip.progress
                size: 11
                color: PrintPalette.dim
            }
        }
    }

    ListView {
        id: list

        readonly property int currentRow: root.strip.currentRow

        function centreCurrent(animated) {
            if (currentRow < 0)
                return
            glide.stop()
            glide.from = contentX
            positionViewAtIndex(currentRow, ListView.Center)
            glide.to = contentX
            if (animated)
                glide.start()
        }

        Layout.fillWidth: true
        Layout.preferredHeight: 102
        orientation: ListView.Horizontal
        spacing: 6
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.strip
        onCurrentRowChanged: centreCurrent(true)
        onCountChanged: Qt.callLater(centreCurrent, false)
        onWidthChanged: centreCurrent(false)
        T.ScrollBar.horizontal: VelmoraScrollBar {}

        delegate: StripItem {
            required property int index

            looks: root.view.looks
            current: index === list.currentRow
            onClicked: root.view.switchClip(tile.id)
        }

        NumberAnimation on contentX { id: glide; running: false; duration: 250; easing.type: Easing.OutCubic }
    }
}
