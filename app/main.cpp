// Velmora [FILE|FOLDER]...: opens the main window, and adds the paths as if they had been dropped on it.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <iostream>

#include "application/tamber_app.h"
#include "platform/quit_signals.h"

namespace {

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

  // Not quit(), which would first ask the main window to close.
  const auto leave = [] { QApplication::exit(); };
  const velmora::QuitSignals quitSignals(leave);
  velmora::TamberApp app(
      {.updateFeed = QUrl(VELMORA_UPDATE_FEED), .hasTray = QSystemTrayIcon::isSystemTrayAvailable});
  QObject::connect(&app, &velmora::TamberApp::finished, leave);
  app.model().add(paths);
  return QApplication::exec();
} catch (const std::exception& failure) {
  std::cerr << failure.what() << '\n';
  return 1;
}
