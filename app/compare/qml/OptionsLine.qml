// Groups of options, side by side while they fit.
import QtQuick
import QtQuick.Layouts

Flow {
    Layout.fillWidth: true
    spacing: 6
}
