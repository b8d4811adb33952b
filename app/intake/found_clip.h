// What intake learns about one RAW file.
#pragma once

#include <QString>

#include "intake/folder_walk.h"

namespace velmora {

struct FoundClip {
  QString source, subdir, identity;
  qint64 bytes = 0, mtimeNs = 0;
  QString codec;
  qint64 width = 0, height = 0, frames = 0;
  double duration = 0, fps = 0;
};

// The SHA-256, in hexadecimal, of the size and of ranges across the content: the same for a moved or
// renamed clip, and different for any two takes.
QString clipIdentity(const File& file);

// Asks the engine and waits for it. Throws the user's sentence when the file cannot be read as a clip.
FoundClip inspectClip(const FoundFile& file, const CancelFlag& cancelled);

}  // namespace velmora
