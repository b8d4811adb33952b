// The theme's gradient.
import QtQuick
import Velmora.Shell

Gradient {
    orientation: Gradient.Horizontal

    GradientStop { position: 0; color: PrintPalette.coral }
    GradientStop { position: 0.5; color: PrintPalette.accent }
    GradientStop { position: 1; color: PrintPalette.violet }
}
