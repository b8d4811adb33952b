// A scope's trace under its graticule: on a black backing, or `transparent` to lie over the picture.
import QtQuick
import Velmora.Looks
import Velmora.Scopes

Rectangle {
    id: view

    property alias kind: graticule.kind
    property alias image: trace.image
    property bool transparent: false

    radius: transparent ? 0 : 4
    color: transparent ? "transparent" : "black"
    Accessible.role: Accessible.Chart
    Accessible.name: kind

    Picture { id: trace; anchors.fill: graticule; radius: view.radius }

    Graticule {
        id: graticule
        anchors.centerIn: parent
        width: square ? Math.min(view.width, view.height) : view.width
        height: square ? width : view.height
    }
}
