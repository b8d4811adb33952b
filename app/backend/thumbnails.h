// Copies the camera's previews out of each clip, one clip at a time, off the main thread.
#pragma once

#include <QObject>

#include "backend/session.h"
#include "platform/worker.h"

namespace velmora {

class Thumbnails : public QObject {
  Q_OBJECT

 public:
  explicit Thumbnails(Session& session) : session_(session) {}

  // Goes on by itself until no clip lacks a thumbnail. Does nothing while one is being made.
  void thumbNext();

 private:
  void takeResult(const QString& identity, const QString& base, std::optional<CameraLog> log);

  Session& session_;
  Worker worker_;
};

}  // namespace velmora
