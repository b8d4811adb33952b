// The application's one exception type. Its message is the sentence that the user reads.
#pragma once

#include <QString>
#include <stdexcept>
#include <utility>

namespace velmora {

class BackendError : public std::runtime_error {
 public:
  explicit BackendError(const QString& message, int osError = 0, QString file = {})
      : runtime_error(message.toStdString()), osError_(osError), file_(std::move(file)) {}

  // A failed system call, in English whatever the locale: "No such file or directory (os error 2)".
  static BackendError fromErrno(int code);

  QString message() const { return QString::fromUtf8(what()); }
  // The errno behind this error, or 0.
  int osError() const { return osError_; }
  // The file or folder that the sentence is about, when it does not name it itself; else empty.
  const QString& file() const { return file_; }

 private:
  int osError_;
  QString file_;
};

}  // namespace velmora
