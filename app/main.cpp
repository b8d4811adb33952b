// Velmora [FILE|FOLDER]...: opens the main window, and adds the paths as if they had been dropped on it.
// While Velmora runs, the paths go to the window that is open, and this start ends; while it quits, this
// start waits to be the open window.
#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <cerrno>
#include <iostream>
#include <optional>

#include "application/tamber_app.h"
#include "platform/instance_channel.h"
#include "platform/instance_lock.h"
#include "platform/quit_signals.h"
#include "shell/start_failure.h"

namespace {

// How long a second start waits for the running one to take its paths.
constexpr std::chrono::seconds HAND_OVER_PATIENCE{5};
// How long a start waits for a running one that is quitting to let the lock go, however long its work takes
// to stop.
constexpr std::chrono::seconds CLOSING_PATIENCE{60};
// How long a start pauses before it tries again to be the running one.
constexpr std::chrono::milliseconds RETRY{50};

QStringList pathArguments() {
  QCommandLineParser parser;
  parser.setApplicationDescription("Makes smaller copies of RAW clips that stay RAW.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument("paths", "Clips, or folders of clips, to add to the queue.", "[paths...]");
  parser.process(QCoreApplication::arguments());

  QStringList paths = parser.positionalArguments();
  for (QString& path : paths) path = QFileInfo(path).absoluteFilePath();
  return paths;
}

// Shows why there is no back end until the user quits.
int showFailure(const velmora::BackendError& error, const QString& detail = {}) {
  velmora::ViewEngine engine;
  velmora::StartFailure failure(error, detail);
  const auto window = engine.createWindow("Velmora.Shell", "StartFailureWindow",
                                          {{"failure", QVariant::fromValue(&failure)}});
  QObject::connect(&failure, &velmora::StartFailure::finished, [] { QApplication::exit(); });
  window->show();
  QApplication::exec();
  return 1;
}

// A quit signal ended the wait for the running one: said on the terminal alone, as the user asked for it.
int stoppedWaiting(const QStringList& paths) {
  const QString why = "Velmora was asked to quit while it waited to start.";
  std::cerr << velmora::notHandedOver(why, paths).toStdString() << '\n';
  if (!paths.isEmpty()) std::cerr << velmora::listOfFiles(paths).toStdString() << '\n';
  return 1;
}

// The exit status once the running instance has taken the paths or has not; nothing when it has let the
// lock go meanwhile, so that this start can be the running one. A start from the file manager has no
// terminal, so a failure is shown as well, unless a quit signal ended the wait.
std::optional<int> handOver(const QString& stateDir, const QStringList& paths, const QDeadlineTimer& giveUp,
                            const velmora::QuitSignals& quitSignals) {
  QString sentence = "Velmora is already open";
  QString why = "The open Velmora window did not answer.";
  try {
    const auto patience =
        std::chrono::duration_cast<std::chrono::milliseconds>(giveUp.remainingTimeAsDuration());
    switch (velmora::handOver(stateDir, paths, HAND_OVER_PATIENCE, patience,
                              [&](auto time) { return quitSignals.arrivedWithin(time); })) {
      case velmora::HandOver::taken: return 0;
      // Even once the patience has run out: the lock is free, and what the holder claimed of the paths is
      // this start's to add once it holds the lock.
      case velmora::HandOver::noHolder: return std::nullopt;
      case velmora::HandOver::noAnswer: break;
      case velmora::HandOver::refused: why = "The open Velmora window belongs to another user."; break;
      case velmora::HandOver::notListening: {
        const QString reason = velmora::whyNotListening(stateDir);
        why = "The open Velmora window cannot take files from another start" +
              (reason.isEmpty() ? QString() : ": " + reason) + '.';
        break;
      }
      case velmora::HandOver::lockedElsewhere: {
        const QString lockFile = velmora::instanceLockIn(stateDir);
        const QString other = velmora::InstanceLock::otherLockerOf(lockFile);
        // It let go just now.
        if (other.isEmpty()) return std::nullopt;
        sentence = "Another program keeps Velmora from starting";
        why = QString("%1 holds a lock on %2, which Velmora needs for itself. Close it and try again.")
                  .arg(other, lockFile);
        break;
      }
      case velmora::HandOver::stopped: return stoppedWaiting(paths);
    }
  } catch (const velmora::BackendError& failure) {
    why = failure.message() + (failure.file().isEmpty() ? "" : " " + failure.file());
  }
  const velmora::BackendError failure(sentence, EWOULDBLOCK, velmora::listOfFiles(paths));
  const QString detail = velmora::notHandedOver(why, paths);
  std::cerr << failure.what() << '\n' << detail.toStdString() << '\n';
  if (!paths.isEmpty()) std::cerr << failure.file().toStdString() << '\n';
  return showFailure(failure, detail);
}

}  // namespace

int main(int argc, char** argv) try {
  const QApplication application(argc, argv);
  QApplication::setOrganizationName("Velmora");
  QApplication::setApplicationName("Velmora");
  QApplication::setApplicationVersion(VELMORA_VERSION);
  QApplication::setDesktopFileName("velmora");
  QApplication::setWindowIcon(velmora::applicationIcon());
  QApplication::setQuitOnLastWindowClosed(false);
  const QStringList paths = pathArguments();
  const velmora::BackendOptions backendOptions;

  // Not quit(), which would first ask the main window to close.
  const auto leave = [] { QApplication::exit(); };
  const velmora::QuitSignals quitSignals(leave);
  std::unique_ptr<velmora::TamberApp> app;
  // Bounds the waiting for instances that quit, however many come and go meanwhile.
  const QDeadlineTimer giveUp(CLOSING_PATIENCE);
  for (bool first = true; !app; first = false) {
    // However often the lock is refused and then found free.
    if (!first && quitSignals.arrivedWithin(RETRY)) return stoppedWaiting(paths);
    try {
      app = std::make_unique<velmora::TamberApp>(
          velmora::ShellOptions{.updateFeed = QUrl(VELMORA_UPDATE_FEED),
                                .hasTray = QSystemTrayIcon::isSystemTrayAvailable},
          backendOptions);
    } catch (const velmora::BackendError& failure) {
      // Another instance holds the lock.
      if (failure.osError() == EWOULDBLOCK) {
        if (const std::optional<int> status = handOver(backendOptions.stateDir, paths, giveUp, quitSignals))
          return *status;
        continue;
      }
      std::cerr << failure.what() << (failure.file().isEmpty() ? "" : ": " + failure.file().toStdString())
                << '\n';
      return showFailure(failure);
    }
  }
  QObject::connect(app.get(), &velmora::TamberApp::finished, leave);
  app->open(paths);
  return QApplication::exec();
} catch (const std::exception& failure) {
  std::cerr << failure.what() << '\n';
  return 1;
}
