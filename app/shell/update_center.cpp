/*
 * Compares the version in a small text from the feed with the running one and tells the user
 * through the prompter. Requested checks go straight to `fetch`; automatic ones pass `checkIfDue`,
 * which needs consent, a feed and a day since the last check. The settings hold the consent and
 * the time of the last check, so both outlast a restart. `fetch` leaves the result to `report`,
 * which stays silent about an automatic check unless there is a newer version.
 */
#include "shell/update_center.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QVersionNumber>

namespace velmora {
namespace {

const QString AUTOMATIC = QStringLiteral("VLUpdateAutomatic");
const QString CONSENT_ASKED = QStringLiteral("VLUpdateConsentAsked");
const QString LAST_CHECK = QStringLiteral("VLUpdateLastCheck");
constexpr qint64 LONGEST_FEED = 64 * 1024;

}  // namespace

UpdateCenter::UpdateCenter(QUrl feed, QSettings& settings, Prompter& prompter)
    : feed_(std::move(feed)), settings_(settings), prompter_(prompter) {
  // The hourly tick only looks whether a check is due, so an app left running for days keeps
  // checking.
  connect(&hourly_, &QTimer::timeout, this, &UpdateCenter::checkIfDue);
  hourly_.start(std::chrono::hours(1));
}

bool UpdateCenter::automatic() const { return settings_.value(AUTOMATIC).toBool(); }

void UpdateCenter::setAutomatic(bool wanted) {
  settings_.setValue(AUTOMATIC, wanted);
  settings_.setValue(CONSENT_ASKED, true);
  emit automaticChanged();
}

void UpdateCenter::checkForUpdates() {
  if (feed_.isEmpty()) {
    prompter_.ask({.title = "Can’t check for updates", .text = "This build has no update source."});
  } else {
    fetch(Check::Requested);
  }
}

void UpdateCenter::askOnFirstLaunch() {
  if (feed_.isEmpty() || settings_.value(CONSENT_ASKED).toBool()) return checkIfDue();
  prompter_.ask(
      {.title = "Check for updates automatically?",
       .text = "Velmora can look for a newer version once a day. A check sends the app’s version number; "
               "the update server also sees your IP address. Your footage and files are never sent.",
       .buttons = {"Check Automatically", "Don’t Check"},
       .answered = [this](const Answer& answer) {
         // Must come before `checkIfDue`, which reads the stored consent.
         setAutomatic(answer.button == 0);
         checkIfDue();
       }});
}

void UpdateCenter::checkIfDue() {
  const QDateTime last = settings_.value(LAST_CHECK).toDateTime();
  const bool due = !last.isValid() || last.addDays(1) <= QDateTime::currentDateTime();
  if (automatic() && due && !feed_.isEmpty()) fetch(Check::Automatic);
}

void UpdateCenter::fetch(Check check) {
  if (!network_) network_ = new QNetworkAccessManager(this);
  // Stored before the answer, so a failed check also counts and the next automatic one waits a
  // day.
  settings_.setValue(LAST_CHECK, QDateTime::currentDateTime());
  QNetworkRequest request(feed_);
  request.setHeader(QNetworkRequest::UserAgentHeader, "Velmora/" + QCoreApplication::applicationVersion());
  request.setTransferTimeout();
  QNetworkReply* const reply = network_->get(request);
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received) {
    // Aborting still emits `finished`, with an error, so an oversized feed is reported like no
    // answer.
    if (received > LONGEST_FEED) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, check] {
    reply->deleteLater();
    report(reply->error() == QNetworkReply::NoError ? reply->readLine(LONGEST_FEED) : QByteArray(), check);
  });
}

void UpdateCenter::report(const QByteArray& firstLine, Check check) {
  const QString ours = QCoreApplication::applicationVersion();
  const QVersionNumber newest = QVersionNumber::fromString(QString::fromUtf8(firstLine.trimmed()));
  // Normalizing drops trailing zeros: 1.2.0 and 1.2 count as equal, while 1.2.1 is newer. An
  // unreadable version is null and never greater.
  if (newest.normalized() > QVersionNumber::fromString(ours).normalized()) {
    prompter_.ask({.title = "Velmora " + newest.toString() + " is available",
                   .text = "You have version " + ours + '.'});
  } else if (check == Check::Requested && newest.isNull()) {
    prompter_.ask({.title = "Can’t check for updates",
                   .text = "The update source didn’t answer with a version. Try again later."});
  } else if (check == Check::Requested) {
    prompter_.ask({.title = "You’re up to date", .text = "Velmora " + ours + " is the newest version."});
  }
}

}  // namespace velmora
