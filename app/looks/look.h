// The two ways of showing a picture that the camera recorded in log.
#pragma once

#include <QVariant>

namespace velmora {

enum class Look {
  Rec709,  // through the viewing LUT
  Log,     // as recorded
};

// Reads a setting: Rec.709 when it is unset or "rec709", and log for any other value.
inline Look storedLook(const QVariant& setting) {
  return !setting.isValid() || setting.toString() == u"rec709" ? Look::Rec709 : Look::Log;
}

}  // namespace velmora
