// One side's picture, at its place in the pane.
import QtQuick
import Velmora.Looks

Picture {
    required property var pane

    x: pane.rect.x
    y: pane.rect.y
    width: pane.rect.width
    height: pane.rect.height
    image: pane.image
    Accessible.role: Accessible.Graphic
    Accessible.name: pane.label
}
