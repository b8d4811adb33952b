// Velmora [FILE|FOLDER]...: opens the main window, and adds the paths as if they had been dropped on it.
// While Velmora runs, the paths go to the window that is open, and this start ends.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cerrno>
#include <iostream>

#include "application/tamber_app.h"
#include "platform/instance_channel.h"
#include "platform/quit_signals.h"
#include "shell/start_failure.h"

namespace {

// How long a second start waits for the running one to take its paths.
constexpr std::chrono::seconds HAND_OVER_PATIENCE{5};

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

int handOver(const QString& stateDir, const QStringList& paths, const velmora::BackendError& refusal) {
  if (velmora::handOver(stateDir, paths, HAND_OVER_PATIENCE)) return 0;
  std::cerr << refusal.what() << '\n';
  return 1;
}

// Shows why there is no back end until the user quits.
int showFailure(const velmora::BackendError& error) {
  velmora::ViewEngine engine;
  velmora::StartFailure failure(error);
  const auto window = engine.createWindow("Velmora.Shell", "StartFailureWindow",
                                          {{"failure", QVariant::fromValue(&failure)}});
  QObject::connect(&failure, &velmora::StartFailure::finished, [] { QApplication::exit(); });
  window->show();
  QApplication::exec();
  return 1;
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
  try {
    app = std::make_unique<velmora::TamberApp>(
        velmora::ShellOptions{.updateFeed = QUrl(VELMORA_UPDATE_FEED),
                              .hasTray = QSystemTrayIcon::isSystemTrayAvailable},
        backendOptions);
  } catch (const velmora::BackendError& failure) {
    // Another instance holds the lock.
    if (failure.osError() == EWOULDBLOCK) return handOver(backendOptions.stateDir, paths, failure);
    std::cerr << failure.what() << (failure.file().isEmpty() ? "" : ": " + failure.file().toStdString())
              << '\n';
    return showFailure(failure);
  }
  QObject::connect(app.get(), &velmora::TamberApp::finished, leave);
  app->model().add(paths);
  return QApplication::exec();
} catch (const std::exception& failure) {
  std::cerr << failure.what() << '\n';
  return 1;
}
