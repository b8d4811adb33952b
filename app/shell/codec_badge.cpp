/*
 * Maps a codec's id to the short text and colour of its badge.
 */
#include "shell/codec_badge.h"

#include "model/catalogues.h"
#include "shell/palette.h"

namespace velmora {

CodecBadgeContent codecBadge(const QString& codec) {
  if (codec == CODEC_R3D) return {"R3D-NE", PrintPalette::accent};
  return {"N-RAW", PrintPalette::blue};
}

}  // namespace velmora
