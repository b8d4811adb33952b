// The engine's own words about each failed clip, kept for support.
#pragma once

#include <QString>

namespace velmora {

// Appends to logs/velmora.log in the state folder. Never fails.
void logFailure(const QString& stateDir, const QString& clipId, const QString& errorText);

}  // namespace velmora
