// Asks a feed for the newest version number and tells the user. It never downloads or runs anything.
// The feed is a text whose first line is the version, such as 1.2.0.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "shell/prompter.h"

class QNetworkAccessManager;

namespace velmora {

class UpdateCenter : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool automatic READ automatic WRITE setAutomatic NOTIFY automaticChanged)

 public:
  // With an empty `feed`, this build has no update source.
  UpdateCenter(QUrl feed, QSettings& settings, Prompter& prompter);

  bool automatic() const;
  // Also counts as the answer to the first launch's question.
  void setAutomatic(bool wanted);

  // Reports whatever comes of it; an automatic check speaks only of a newer version.
  Q_INVOKABLE void checkForUpdates();
  // Asks for consent if that has never been done, and otherwise makes the day's check if one is due.
  void askOnFirstLaunch();

 signals:
  void automaticChanged();

 private:
  enum class Check { Requested, Automatic };

  void checkIfDue();
  void fetch(Check check);
  void report(const QByteArray& firstLine, Check check);

  QUrl feed_;
  QSettings& settings_;
  Prompter& prompter_;
  QNetworkAccessManager* network_ = nullptr;  // made by the first check
  QTimer hourly_;
};

}  // namespace velmora
