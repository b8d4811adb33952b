// The PDF report of a batch: every finished clip with its level, sizes, saving and checks.
#pragma once

#include <QString>

#include "model/tamber_state.h"

namespace velmora {

// Of the state's current tab. Throws when the file cannot be saved.
void writeBatchReport(const TamberState& state, const QString& pdfPath);

}  // namespace velmora
