// The log encoding of a clip's pictures.
#pragma once

#include <QString>
#include <optional>

namespace velmora {

enum class CameraLog {
  Log3G10,  // RED Log3G10 in the REDWideGamutRGB gamut
  NLog,     // Nikon N-Log in BT.2020 primaries
};

// The name that the store and the engine use.
inline QString cameraLogName(CameraLog log) { return log == CameraLog::Log3G10 ? "r3d" : "nlog"; }

inline std::optional<CameraLog> cameraLogNamed(const QString& name) {
  if (name == u"r3d") return CameraLog::Log3G10;
  if (name == u"nlog") return CameraLog::NLog;
  return std::nullopt;
}

}  // namespace velmora
