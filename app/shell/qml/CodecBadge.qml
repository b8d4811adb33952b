// Names a clip's kind of RAW.
import QtQuick
import Velmora.Shell

Badge {
    property var badge  // a CodecBadgeContent

    text: badge?.text ?? ""
    tint: badge?.tint ?? PrintPalette.dim
}
