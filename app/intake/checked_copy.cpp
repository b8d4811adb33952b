#include "intake/checked_copy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <optional>
#include <vector>

#include "model/ids.h"
#include "platform/backend_error.h"
#include "platform/file.h"
#include "platform/paths.h"

namespace velmora {
namespace {

constexpr qint64 BLOCK_BYTES = 4 << 20;
constexpr int MOST_NAMES = 9999;
constexpr int MOST_PARTIAL_FILES = 5;
const QString PARTIAL_PREFIX = "velmora-copy-", PARTIAL_SUFFIX = ".incomplete";

// Makes the folder, and syncs each folder that gains an entry on the way.
void makeFolderDurably(const QString& folder) {
  if (isFolder(folder)) return;
  const QString parent = QFileInfo(folder).absolutePath();
  if (parent != folder) makeFolderDurably(parent);
  makeFolder(folder);
  syncFolder(parent);
}

// "A001.NEV", "A001_02.NEV", "A001_03.NEV"…
QString numberedName(const QString& name, int number) {
  if (number == 1) return name;
  const qsizetype dot = name.lastIndexOf('.');
  return QString(name).insert(dot > 0 ? dot : name.size(), QString::asprintf("_%02d", number));
}

// False only while another holds the file's lock.
bool lockUnlessUnlockable(File& file) {
  try {
    return file.tryLock();
  } catch (const BackendError&) {
    return true;
  }
}

class Copy {
 public:
  Copy(const QString& source, const CancelFlag& cancelled)
      : path_(source), source_(File::open(source)), key_(source_.key()), cancelled_(cancelled) {}

  QString into(const QString& folder) {
    makeFolderDurably(folder);
    QString temporary;  // once this copy holds it
    const auto removeTemporary = qScopeGuard([&] {
      if (!temporary.isEmpty()) QFile::remove(temporary);
    });
    // Open, and so locked where the drive can lock files, until it has its name.
    std::optional<File> written;

    for (int number = 1; number <= MOST_NAMES; ++number) {
      const QString target = pathIn(folder, numberedName(QFileInfo(path_).fileName(), number));
      if (entryExists(target)) {
        if (!isCopy(target)) continue;
      } else {
        if (!written) written.emplace(writeAndCheck(createPartial(folder, temporary)));
        if (!claim(temporary, target)) continue;
      }
      syncFolder(folder);
      return target;
    }
    throw BackendError("No free name in the folder");
  }

 private:
  // Reads `file` to its end, writing it to `copy` if there is one.
  QByteArray digestOf(const File& file, File* copy = nullptr) const {
    // BLAKE2b, because Qt's SHA-256 is slower than a card.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    std::vector<char> buffer(std::min(BLOCK_BYTES, key_.size + 1));
    for (qint64 offset = 0;;) {
      if (cancelled_) throw BackendError::fromErrno(ECANCELED);
      const QByteArrayView block = file.readAt(offset, buffer);
      if (block.empty()) return hash.result();
      hash.addData(block);
      if (copy) copy->write(block);
      offset += block.size();
    }
  }

  QByteArray digestOfSource(File* copy = nullptr) const {
    const QByteArray digest = digestOf(source_, copy);
    const auto now = fileKey(path_);
    if (!now) throw BackendError("The file disappeared while it was being copied");
    if (*now != key_) throw BackendError("The file changed while it was being copied");
    return digest;
  }

  QByteArray digestOnDrive(File& file) const {
    file.sync();
    file.dropFromCache();
    return digestOf(file);
  }

  bool isCopy(const QString& path) {
    // A link to the source would go with the card.
    const auto key = fileKey(path);
    const QFileInfo entry(path);
    if (!key || key->size != key_.size || key->sameFile(key_) || entry.isSymLink() || !entry.isFile()) {
      return false;
    }
    if (!digest_) digest_ = digestOfSource();
    File existing = File::open(path);
    return digestOnDrive(existing) == *digest_;
  }

  // A sweep of another process (removeAbandonedCopies()) may come between the making of a partial file and
  // its lock, and remove it: the file counts as this copy's only once it is locked and still has its name.
  // Where the drive cannot lock files at all, no sweep can lock it either, and none removes it: it is this
  // copy's unlocked. Sets `path` to the name that it holds.
  static File createPartial(const QString& folder, QString& path) {
    for (int attempt = 0; attempt < MOST_PARTIAL_FILES; ++attempt) {
      const QString name = folder + '/' + PARTIAL_PREFIX + newId() + PARTIAL_SUFFIX;
      File partial = File::createNew(name);
      // A sweep holds it, and removes it.
      if (!lockUnlessUnlockable(partial)) continue;
      const std::optional<FileKey> named = fileKey(name);
      if (named && named->sameFile(partial.key())) {
        path = name;
        return partial;
      }
    }
    throw BackendError("Something else kept removing the copy while it was being made");
  }

  File writeAndCheck(File copy) {
    digest_ = digestOfSource(&copy);
    copy.setModified(key_.mtimeNs);
    if (digestOnDrive(copy) != *digest_) throw BackendError("The copy doesn’t match the original");
    return copy;
  }

  // False when something took the name in the meantime.
  static bool claim(const QString& temporary, const QString& target) {
    try {
      renameExclusive(temporary, target);
      return true;
    } catch (const BackendError& error) {
      if (error.osError() != EEXIST) throw;
      return false;
    }
  }

  const QString path_;
  const File source_;
  const FileKey key_;
  const CancelFlag& cancelled_;
  std::optional<QByteArray> digest_;  // the source's, once it has been read
};

}  // namespace

QString checkedCopy(const QString& source, const QString& folder, const CancelFlag& cancelled) {
  return Copy(source, cancelled).into(folder);
}

void removeAbandonedCopies(const QString& folder) {
  const QStringList names = QDir(folder).entryList(
      {PARTIAL_PREFIX + '*' + PARTIAL_SUFFIX}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QString& name : names) {
    const QString path = pathIn(folder, name);
    try {
      // Once the sweep holds the lock no copy takes the file as its own, and its name goes only while it
      // still leads to the file locked. A file that cannot be locked may be a copy's under way, and stays.
      File partial = File::open(path);
      if (!partial.tryLock()) continue;
      const std::optional<FileKey> named = fileKey(path);
      if (named && named->sameFile(partial.key())) QFile::remove(path);
    } catch (const BackendError&) {
    }
  }
}

}  // namespace velmora
