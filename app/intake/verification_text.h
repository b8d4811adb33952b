// The engine's report on one clip, in plain words.
#pragma once

#include <QString>

#include "model/clip_item.h"

namespace velmora {

// Reads the clip's report file. Throws when that is missing or damaged.
QString verificationText(const ClipItem& clip);
// As UTF-8. Throws likewise, and when the file cannot be saved.
void writeVerificationText(const ClipItem& clip, const QString& path);

}  // namespace velmora
