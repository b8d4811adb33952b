// The actions that begin with a file dialog, or end in the file manager.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QUrl>

#include "intake/card_watcher.h"
#include "platform/worker.h"
#include "shell/file_dialog.h"
#include "shell/support_excerpts.h"
#include "shell/tamber_model.h"

namespace velmora {

class FileActions : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  // Offers a connected camera card; empty when there is none to offer.
  Q_PROPERTY(QString cardOffer READ cardOffer NOTIFY cardChanged)

 public:
  FileActions(TamberModel& model, CardWatcher& cards);

  QString cardOffer() const;
  Q_INVOKABLE void dismissCard() { cards_.dismiss(); }
  Q_INVOKABLE void offloadCard();

  Q_INVOKABLE void chooseFiles();
  Q_INVOKABLE void chooseFolders();
  // What is not a local file or folder is skipped.
  Q_INVOKABLE void addDropped(const QList<QUrl>& urls);
  Q_INVOKABLE void chooseOutput();
  Q_INVOKABLE void chooseWatch();
  Q_INVOKABLE void chooseWatchOutput();

  Q_INVOKABLE void saveBatchReport();
  Q_INVOKABLE void saveProofReport(const QString& clipId);
  Q_INVOKABLE void makeExcerpt(const QString& clipId);
  Q_INVOKABLE void reveal(const QString& path);

 signals:
  void cardChanged();

 private:
  void addChosen(FileQuestion question);
  // Sends the chosen folder as the action's `key`.
  void sendChosen(const FileQuestion& question, const QString& action, const QString& key);
  // Asks where, calls `write` off the main thread, and shows the file or what went wrong.
  void saveReport(FileQuestion question, std::function<void(const QString&)> write);

  TamberModel& model_;
  CardWatcher& cards_;
  SupportExcerpts excerpts_;
  QString clipFolder_;  // where clips were last chosen
  Worker writer_;
};

}  // namespace velmora
