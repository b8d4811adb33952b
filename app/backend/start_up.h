// Makes a usable session of what the last run left in the store.
#pragma once

#include "backend/session.h"

namespace velmora {

// Recovers from a crash, or else keeps or puts aside the last tabs as the user wishes; replaces settings that
// can no longer be used; saves. Returns the number of clips that the crash interrupted.
int resumeSession(Session& session);

}  // namespace velmora
