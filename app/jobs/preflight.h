// Whether the engine and a Save-to folder are fit for a batch.
#pragma once

#include "model/tamber_state.h"

namespace velmora {

// An existing folder, or one that can be made in an existing folder.
bool validDestination(const QString& path);

// A destination that does not exist yet is judged by its parent.
Preflight preflight(const QString& destination, const QString& engine, int workers);

}  // namespace velmora
