// The file dialog of the desktop, or Qt's own in the application's colours where there is none.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

namespace velmora {

struct FileQuestion {
  enum Kind { File, Files, Folders, Folder, NewFile };

  Kind kind = File;
  QString title;
  QString start;    // the folder to begin in; for a new file, the path to propose
  QString filter;   // as "Reports (*.pdf)"
  QString message;  // only Qt's own dialog has room for it
  QString verb;     // of the confirming button
};

// Returns at once. `chosen` gets at least one path, and is not called on Cancel or once `owner` is gone.
void askForFiles(const FileQuestion& question, QObject* owner,
                 std::function<void(const QStringList&)> chosen);

}  // namespace velmora
