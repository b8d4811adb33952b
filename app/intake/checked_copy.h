// One copy that may be relied on when the card is wiped.
#pragma once

#include <QString>

#include "platform/cancel_flag.h"

namespace velmora {

// Copies `source` into `folder` under its own name and with its modification time, and returns the copy's
// path once the drive has given the same bytes back. An identical file already there is the copy; a
// different one is kept, and the copy is numbered. A failure or a cancellation throws and leaves nothing.
QString checkedCopy(const QString& source, const QString& folder, const CancelFlag& cancelled);

// Removes the partial files that copies into the folder have left when they were cut short, by a crash for
// instance. A copy still being made, by this process or another, keeps its own. Nothing here fails.
void removeAbandonedCopies(const QString& folder);

}  // namespace velmora
