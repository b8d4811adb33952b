/*
 * Maps a file type to its marking colour: accent for FORMAT_R3D, blue for anything else.
 */
#include "compare/panels/panel.h"

#include "model/catalogues.h"
#include "shell/palette.h"

namespace velmora {

QColor formatColor(const QString& format) {
  return format == FORMAT_R3D ? PrintPalette::accent : PrintPalette::blue;
}

}  // namespace velmora
