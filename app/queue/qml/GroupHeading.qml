// The heading of "Up next" or of "Compressed".
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

Item {
    id: root

    required property TamberView view
    property var heading  // a GroupHeadingContent

    height: heading.upNext ? 38 : 44

    RowLayout {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 26; bottomMargin: 9 }
        height: 22
        spacing: 8

        SectionTitle { text: root.heading.title }
        PlainText {
            Layout.fillWidth: true
            text: root.heading.count
            size: 12
            color: PrintPalette.faint
        }
        CapsuleButton {
            visible: root.heading.upNext && root.view.header.testAllTarget !== ""
            text: qsTr("Test all")
            iconName: "collection-play"
            tip: qsTr("Test-compress a few frames of every clip with its level, one after another, and open Compare with a film strip of the whole queue: click any clip to check it, change its level and test again. Nothing is saved.")
            onClicked: {
                root.view.send("test_all")
                root.view.compareRequested(root.view.header.testAllTarget)
            }
        }
    }
}
