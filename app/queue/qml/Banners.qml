// What is going on around the queue, between its header and its list.
import QtQuick
import QtQuick.Layouts
import Velmora.Queue
import Velmora.Shell

ColumnLayout {
    id: root

    required property TamberView view
    readonly property var frame: view.frame

    // Asks for a decision.
    component Offer: Card {
        id: offer

        default property alias buttons: line.data
        property string iconName
        property string text

        Layout.bottomMargin: 10
        visible: text !== ""
        padding: 10
        color: PrintPalette.alpha(PrintPalette.accent, 0.1)

        content: RowLayout {
            id: line
            spacing: 10

            Icon { Layout.leftMargin: 4; name: offer.iconName; size: 16; color: PrintPalette.accent }
            Note { text: offer.text; size: 12; color: PrintPalette.ink }
        }
    }

    // Asks for patience.
    component Activity: RowLayout {
        property alias text: note.text

        Layout.bottomMargin: 10
        visible: text !== ""
        spacing: 9

        Spinner {}
        Note { id: note; size: 12 }
    }

    Layout.fillHeight: false
    // Said outright, or a window that opens on a banner keeps its room once every banner has gone (Qt 6.4).
    Layout.preferredHeight: implicitHeight
    spacing: 0

    Offer {
        objectName: "card"
        iconName: "sd-card"
        text: root.view.files.cardOffer

        VelmoraButton { text: qsTr("Not now"); onClicked: root.view.files.dismissCard() }
        VelmoraButton {
            text: qsTr("Offload card…")
            primary: true
            enabled: !root.frame.running
            onClicked: root.view.files.offloadCard()
        }
    }
    Offer {
        iconName: "arrow-clockwise"
        text: root.frame.recoveredBanner

        VelmoraButton { text: qsTr("Finish batch"); primary: true; onClicked: root.view.send("start") }
    }
    Activity { text: root.frame.busyBanner }
    Offer {
        iconName: "stopwatch"
        text: root.frame.countdownBanner

        VelmoraButton { text: qsTr("Don’t start"); onClicked: root.view.send("cancel_countdown") }
    }
    Activity { text: root.frame.scanningBanner }
}
