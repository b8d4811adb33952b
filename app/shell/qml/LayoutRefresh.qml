// Put one into a nested layout whose text changes its size when first laid out. Qt 6.4 leaves such a layout
// marked as out of date without ever coming back to it, so that it ignores all later changes.
import QtQuick

QtObject {
    required property Item layout

    Component.onCompleted: layout.ensurePolished()
}
