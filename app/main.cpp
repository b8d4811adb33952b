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
#include "platform/quit_signals.h"
#include "shell/start_failure.h"

namespace {

// How long a second start waits for the running one to take its paths.
constexpr std::chrono::seconds HAND_OVER_PATIENCE{5};
// How long a start waits for a running one that is quitting to let the lock go, however long its work takes
// to stop.
constexpr std::chrono::seconds CLOSING_PATIENCE{60};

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

// The exit status once the running instance has taken the paths or has not; nothing when it has let the
// lock go meanwhile, so that this start can be the running one. A start from the file manager has no
// terminal, so a failure is shown as well.
std::optional<int> handOver(const QString& stateDir, const QStringList& paths, const QDeadlineTimer& giveUp) {
  QString why = "The open Velmora window did not answer.";
  try {
    const auto patience =
        std::chrono::duration_cast<std::chrono::milliseconds>(giveUp.remainingTimeAsDuration());
    switch (velmora::handOver(stateDir, paths, HAND_OVER_PATIENCE, patience)) {
      case velmora::HandOver::taken: return 0;
      case velmora::HandOver::noHolder:
        if (!giveUp.hasExpired()) return std::nullopt;
        break;
      case velmora::HandOver::noAnswer: break;
      case velmora::HandOver::refused: why = "The open Velmora window belongs to another user."; break;
    }
  } catch (const velmora::BackendError& tooMany) {
    why = tooMany.message();
  }
  const velmora::BackendError failure("Velmora is already open", EWOULDBLOCK, velmora::listOfFiles(paths));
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
  while (!app) {
    try {
      app = std::make_unique<velmora::TamberApp>(
          velmora::ShellOptions{.updateFeed = QUrl(VELMORA_UPDATE_FEED),
                                .hasTray = QSystemTrayIcon::isSystemTrayAvailable},
          backendOptions);
    } catch (const velmora::BackendError& failure) {
      // Another instance holds the lock.
      if (failure.osError() == EWOULDBLOCK) {
        if (const std::optional<int> status = handOver(backendOptions.stateDir, paths, giveUp))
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
