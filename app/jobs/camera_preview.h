// The JPEG previews that the camera keeps in a movie's header. Safe on any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "model/camera_log.h"

namespace velmora {

struct CameraPreview {
  QByteArray small;
  std::optional<QByteArray> large;
  CameraLog log = CameraLog::NLog;
};

// `codec` decides the log when the movie does not name it.
std::optional<CameraPreview> readCameraPreview(const QString& path, const QString& codec);

// Writes `base` + ".small.jpg" and, when there is a large preview, ".large.jpg". Nothing when no thumbnail
// could be made.
std::optional<CameraLog> extractThumbnails(const QString& path, const QString& codec, const QString& base);

}  // namespace velmora
