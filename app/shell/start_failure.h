// What the user sees when the application cannot start: why, what became of the files it was given, about
// which file, and a way out. Nothing else runs, so nothing looks usable that is not.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>

#include "platform/backend_error.h"

namespace velmora {

class StartFailure : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The application makes it.")
  Q_PROPERTY(QString sentence READ sentence CONSTANT)
  Q_PROPERTY(QString detail READ detail CONSTANT)
  Q_PROPERTY(QString file READ file CONSTANT)

 public:
  explicit StartFailure(const BackendError& error, QString detail = {})
      : sentence_(error.message()), detail_(std::move(detail)), file_(error.file()) {}

  const QString& sentence() const { return sentence_; }
  // What happened besides, in a sentence or two; often empty.
  const QString& detail() const { return detail_; }
  // Empty when the sentence is about no file; possibly several, one a line.
  const QString& file() const { return file_; }

  Q_INVOKABLE void quit() { emit finished(); }

 signals:
  void finished();

 private:
  QString sentence_, detail_, file_;
};

// How many files a failure names before it only counts the rest.
constexpr qsizetype NAMED_FILES = 8;

// Why the files of a start did not reach the open window, and that they were not added.
inline QString notHandedOver(const QString& why, const QStringList& paths) {
  if (paths.isEmpty()) return why;
  return why + (paths.size() == 1 ? " This file was not added:" : " These files were not added:");
}

// The files, one a line, as many as NAMED_FILES.
inline QString listOfFiles(const QStringList& paths) {
  QString list = paths.mid(0, NAMED_FILES).join('\n');
  if (paths.size() > NAMED_FILES) list += QString("\nand %1 more").arg(paths.size() - NAMED_FILES);
  return list;
}

}  // namespace velmora
