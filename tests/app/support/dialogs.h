// Stands in for the user at a file dialog, and for the desktop's file manager.
#pragma once

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QUrl>

#include "app/support/qt.h"

namespace support {

// Waits for the dialog; throws when none opens.
inline QFileDialog& openFileDialog() {
  QFileDialog* dialog = nullptr;
  if (!waitUntil([&] {
        return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) != nullptr;
      })) {
    throw std::runtime_error("No file dialog opened");
  }
  return *dialog;
}

// Types the path into the open file dialog and confirms it.
inline void chooseInDialog(const QString& path) {
  QFileDialog& dialog = openFileDialog();
  dialog.findChild<QLineEdit*>("fileNameEdit")->setText(path);
  static_cast<QDialog&>(dialog).accept();
}

// Catches the folders that the application would open.
class FileManager : public QObject {
  Q_OBJECT

 public:
  FileManager() { QDesktopServices::setUrlHandler("file", this, "open"); }
  ~FileManager() override { QDesktopServices::unsetUrlHandler("file"); }

  Q_SLOT void open(const QUrl& url) { opened << url.toLocalFile(); }

  QStringList opened;
};

}  // namespace support
