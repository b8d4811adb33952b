#include "platform/handed_over.h"

#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <algorithm>

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/system_call.h"

namespace velmora {
namespace {

constexpr qsizetype NAME_LENGTH = 32;
const QString OFFERED = ".offer", CLAIMED = ".claimed", WRITING = ".new";

QString folderIn(const QString& stateDir) { return stateDir + "/handed-over"; }

bool isName(const QString& name) {
  return name.size() == NAME_LENGTH &&
         std::ranges::all_of(name, [](QChar c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

QString newName() {
  quint32 words[NAME_LENGTH / 8];
  QRandomGenerator::system()->fillRange(words);
  return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

// The absolute paths in a file of ours; nothing when it is missing, not ours, or longer than an offer may be.
std::optional<QStringList> pathsIn(const QString& file) try {
  const File offer = File::openRegular(file);
  const qint64 size = offer.key().size;
  if (!offer.isOwn() || size > LONGEST_OFFER) return std::nullopt;
  // One byte more than it held, so that one that grew meanwhile shows itself.
  QByteArray buffer(size + 1, Qt::Uninitialized);
  const QByteArrayView content = offer.readAt(0, buffer);
  if (content.size() > size) return std::nullopt;
  QStringList paths;
  for (const QByteArray& entry : content.toByteArray().split('\0')) {
    const QString path = QFile::decodeName(entry);
    if (QDir::isAbsolutePath(path)) paths.push_back(path);
  }
  return paths;
} catch (const BackendError&) {
  return std::nullopt;
}

// A file that no living start holds any more. Where files cannot be locked, none counts as such.
bool isAbandoned(const QString& file) try {
  return File::openRegular(file).tryLock();
} catch (const BackendError&) {
  return false;
}

void syncQuietly(const QString& folder) {
  try {
    syncFolder(folder);
  } catch (const BackendError&) {
    // Only a power cut at this moment could then undo the rename.
  }
}

}  // namespace

HandOverOffer::HandOverOffer(const QString& stateDir, const QStringList& paths)
    : folder_(folderIn(stateDir)) {
  QByteArray content;
  for (const QString& path : paths) content += QFile::encodeName(path) + '\0';
  if (content.size() > LONGEST_OFFER) {
    throw BackendError("That is too much to hand to the open Velmora window. Add the folder instead.");
  }
  makePrivateFolder(folder_);
  if (!isPrivateFolder(folder_)) throw BackendError::fromErrno(EACCES);

  // Written under a name that the running instance does not take, and locked before it gets its own: an
  // offer that is not locked belongs to a start that has ended. A new instance may remove the unfinished
  // file in the moment before it is locked; then it is written again under another name.
  for (;;) {
    name_ = newName();
    const QString writing = folder_ + '/' + name_ + WRITING;
    File file = File::createNew(writing);
    try {
      if (!file.tryLock()) continue;
      file.write(content);
      file.sync();
      if (::rename(native(writing), native(folder_ + '/' + name_ + OFFERED)) == 0) {
        file_.emplace(std::move(file));
        break;
      }
      if (errno != ENOENT) throw BackendError::fromErrno(errno);
    } catch (const BackendError&) {
      ::unlink(native(writing));
      throw;
    }
  }
  syncQuietly(folder_);
}

HandOverOffer::~HandOverOffer() { withdraw(); }

bool HandOverOffer::withdraw() {
  if (withdrawn_) return *withdrawn_;
  // Gone means claimed, as nobody else removes an offer that a living start holds. Any other failure leaves
  // it where the running instance could not claim it either.
  withdrawn_ = ::unlink(native(folder_ + '/' + name_ + OFFERED)) == 0 || errno != ENOENT;
  return *withdrawn_;
}

std::optional<QStringList> claimOffer(const QString& stateDir, const QString& name) {
  const QString folder = folderIn(stateDir);
  if (!isName(name) || !isPrivateFolder(folder)) return std::nullopt;
  const QString claimed = folder + '/' + name + CLAIMED;
  if (::rename(native(folder + '/' + name + OFFERED), native(claimed)) != 0) return std::nullopt;
  std::optional<QStringList> paths = pathsIn(claimed);
  if (paths) {
    syncQuietly(folder);
  } else {
    // Given back, so that its start, withdrawing, finds that nothing was taken.
    ::rename(native(claimed), native(folder + '/' + name + OFFERED));
  }
  return paths;
}

void settleClaim(const QString& stateDir, const QString& name) {
  if (isName(name)) ::unlink(native(folderIn(stateDir) + '/' + name + CLAIMED));
}

QList<HandedOver> unsettledClaims(const QString& stateDir) {
  const QString folder = folderIn(stateDir);
  if (!isPrivateFolder(folder)) return {};
  QList<HandedOver> claims;
  for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
    const QString file = folder + '/' + entry, name = entry.section('.', 0, 0), kind = entry.mid(name.size());
    if (!isName(name)) continue;
    if (kind == CLAIMED) {
      if (std::optional<QStringList> paths = pathsIn(file)) {
        claims.push_back({name, *paths});
      } else {
        ::unlink(native(file));
      }
    } else if ((kind == OFFERED || kind == WRITING) && isAbandoned(file)) {
      ::unlink(native(file));
    }
  }
  return claims;
}

}  // namespace velmora
