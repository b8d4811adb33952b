// batch_host STATE ENGINE CARD OUT [OPTION...]: compresses a folder with the options named (such as
// "backup_raw") turned on, counts the finished clips from 0, and never ends.
#include <QCoreApplication>
#include <iostream>

#include "backend/backend.h"

int main(int argc, char** argv) {
  const QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  velmora::Backend backend({.stateDir = arguments.at(1), .engine = arguments.at(2)});
  backend.command({{"action", "destination"}, {"path", arguments.at(4)}});
  backend.command({{"action", "add"}, {"paths", QStringList{arguments.at(3)}}});
  while (backend.snapshot().scanning) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  for (const QString& option : arguments.mid(5)) backend.command({{"action", option}, {"enabled", true}});
  backend.command({{"action", "start"}});

  for (int told = 0;; QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents)) {
    while (told <= backend.snapshot().tabs.at(0).done) std::cout << told++ << std::endl;
  }
}
