#include "jobs/temporary_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/backend_error.h"
#include "platform/locations.h"
#include "platform/paths.h"

namespace velmora {
namespace {

const QString TESTS_FOLDER = "VelmoraTests";

QString ownTestsName() {
  const QString program = QCoreApplication::applicationName();
  return program.isEmpty() ? "tools" : program;
}

// Removes the entries that `unwanted` picks from a folder below the temporary root.
template <typename Unwanted>
void sweep(const QStringList& way, Unwanted unwanted) {
  try {
    QString folder = temporaryRoot();
    for (const QString& step : way) {
      folder += '/' + step;
      if (QFileInfo(folder).isSymLink()) return;
    }
    for (const QString& name : folderEntries(folder)) {
      const QFileInfo entry(folder + '/' + name);
      if (unwanted(entry)) removeEntry(entry.filePath());
    }
  } catch (const BackendError&) {
    // A folder that cannot be listed holds nothing that could be removed.
  }
}

bool everything(const QFileInfo&) { return true; }

bool isEmptyPlayerFolder(const QFileInfo& entry) {
  return entry.fileName().startsWith("VelmoraPlayer-") && entry.isDir() && QDir(entry.filePath()).isEmpty();
}

}  // namespace

QString testDir() { return temporaryRoot() + '/' + TESTS_FOLDER + '/' + ownTestsName(); }

void purgeTests(const QSet<QString>& clipIds) {
  sweep({TESTS_FOLDER, ownTestsName()}, [&](const QFileInfo& entry) {
    const QString name = entry.fileName();
    // The engine hides its excerpt behind a leading dot.
    return clipIds.contains(name.sliced(name.startsWith('.') ? 1 : 0).section('-', 0, 0));
  });
}

void purgeTemporaryFiles() {
  sweep({TESTS_FOLDER, ownTestsName()}, everything);
  sweep({TESTS_FOLDER}, [](const QFileInfo& entry) { return !entry.isDir(); });
  sweep({"VelmoraCompare"}, everything);
  sweep({}, isEmptyPlayerFolder);
}

}  // namespace velmora
