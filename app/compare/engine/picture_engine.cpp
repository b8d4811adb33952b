/*
 * Wraps an engine process whose lines and end are passed on through queued signals, and manages
 * picture files, each deleted when taken or when its last owner goes.
 */
#include "compare/engine/picture_engine.h"

#include <QFile>
#include <QLocale>
#include <cmath>

#include "model/ids.h"

namespace velmora {

PictureEngine::PictureEngine(const QString& executable, const QStringList& arguments) : process_(executable) {
  connect(&process_, &EngineProcess::lineReceived, this, &PictureEngine::answered, Qt::QueuedConnection);
  connect(&process_, &EngineProcess::finished, this, &PictureEngine::ended, Qt::QueuedConnection);
  process_.start(arguments);
}

PictureFile::PictureFile(const QString& path) : file_(std::make_shared<Owned>(path)) {}

PictureFile::Owned::~Owned() {
  if (!taken) QFile::remove(path);
}

QImage PictureFile::take() const {
  // Copies share one file, so taking from a second copy gives a null picture.
  const QImage picture(path(), "BMP");
  QFile::remove(path());
  file_->taken = true;
  return picture;
}

QString realField(double value) {
  // 2 is written as 2.0, while 0.35 keeps the shortest form that reads back exactly.
  return value == std::trunc(value) ? QString::number(value, 'f', 1)
                                    : QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString newFileTag() { return newId().left(8).toUpper(); }

}  // namespace velmora
