// An engine child that lives as long as the object and develops pictures on request: tab-separated lines
// go in, JSON lines come out, and the pictures travel as temporary files.
#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <memory>

#include "jobs/engine_process.h"

namespace velmora {

// Unlike an EngineProcess, it may be destroyed from its own signals; none follows then.
class PictureEngine : public QObject {
  Q_OBJECT

 public:
  // Throws BackendError when the engine cannot be started.
  PictureEngine(const QString& executable, const QStringList& arguments);

  bool isRunning() const { return process_.isRunning(); }
  void request(const QStringList& fields) { process_.writeLine(fields.join('\t').toUtf8()); }

 signals:
  void answered(const QByteArray& line);
  void ended();

 private:
  EngineProcess process_;
};

// A temporary file for the engine to write a picture to. It is deleted when it has been read, or else
// with the last copy of this object, however the request ends.
class PictureFile {
 public:
  explicit PictureFile(const QString& path);

  const QString& path() const { return file_->path; }
  // Null when it cannot be read.
  QImage take() const;

 private:
  struct Owned {
    explicit Owned(QString path) : path(std::move(path)) {}
    ~Owned();

    QString path;
    bool taken = false;  // the name may belong to a later request by now
  };

  std::shared_ptr<Owned> file_;
};

// A real number in a request: the shortest text that reads back the same, whole numbers with ".0".
QString realField(double value);

// Eight random characters that keep one client's temporary files from another's.
QString newFileTag();

}  // namespace velmora
