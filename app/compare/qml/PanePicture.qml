// One side's picture, at its place in the pane.
import QtQuick
import Velmora.Looks

Picture {
    required property var pane

    x: Math.round(pane.rect.x)
    y: Math.round(pane.rect.y)
    width: Math.round(pane.rect.width)
    height: Math.round(pane.rect.height)
    image: pane.image
    Accessible.role: Accessible.Graphic
    Accessible.name: pane.label
}
