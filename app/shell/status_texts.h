// What the window's title, its top bar and the tray say of the application as a whole.
#pragma once

#include "model/tamber_state.h"

namespace velmora {

// "42% · 3 clips left", or empty while no batch runs.
QString progressSummary(const TamberState& state);
QString applicationTitle(const TamberState& state);
QString watchSummary(const TamberState& state);

}  // namespace velmora
