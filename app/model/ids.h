// Identifiers of tabs and clips.
#pragma once

#include <QString>

namespace velmora {

// A random UUID as 32 lower-case hexadecimal digits.
QString newId();

}  // namespace velmora
