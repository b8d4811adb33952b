// Sizes, durations and counts as people read them.
#pragma once

#include <QString>

namespace velmora {

// In decimal units, as file managers write them: "Zero KB", "12 bytes", "340 KB", "1.5 MB", "2.25 GB".
QString size(qint64 bytes);
// Whole seconds as "4:07", or "1:04:07" from an hour on.
QString clockText(double seconds);
// "1 clip", "2 clips".
QString counted(qint64 count, const QString& noun);
// Rounded down, so that "100%" means done.
QString percentText(double fraction);

}  // namespace velmora
