// The JSON lines with which the engine's preview daemon and player answer. Whatever is not a JSON object,
// or a member of the wrong type, reads as absent.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "compare/engine/compare_pictures.h"
#include "model/camera_log.h"

namespace velmora {

// The daemon prints one line about each side of a pair, and then a line with `done`.
struct PreviewAnswer {
  std::optional<int> done;  // the request's id
  std::optional<QString> error;

  std::optional<CameraLog> log;
  std::optional<qint64> frameBytes;
  std::optional<AreaStats> areaStats;
  std::optional<QSize> grid, crop;

  static PreviewAnswer parse(const QByteArray& line);
};

// The player prints `frames` once, and then a line with `frame` for each request.
struct PlayerAnswer {
  std::optional<int> frames;
  std::optional<int> frame;
  std::optional<QString> error;
  std::optional<CameraLog> log;

  static PlayerAnswer parse(const QByteArray& line);
};

}  // namespace velmora
