#include "platform/handed_over.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <algorithm>

#include "platform/file.h"
#include "platform/system_call.h"

namespace velmora {
namespace {

constexpr qsizetype NAME_LENGTH = 32;
const QString OFFERED = ".offer", CLAIMED = ".claimed", WRITING = ".new";

QString folderIn(const QString& stateDir) { return stateDir + "/handed-over"; }

bool isOwnFolder(const QString& folder) {
  struct stat status;
  return ::lstat(native(folder), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

bool isName(const QString& name) {
  return name.size() == NAME_LENGTH &&
         std::ranges::all_of(name, [](QChar c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

QString newName() {
  quint32 words[NAME_LENGTH / 8];
  QRandomGenerator::system()->fillRange(words);
  return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

// Closes the descriptor when it goes.
struct Descriptor {
  int value;
  ~Descriptor() {
    if (value >= 0) ::close(value);
  }
};

void writeAll(int descriptor, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    done += checked([&] { return ::write(descriptor, bytes.data() + done, size_t(bytes.size() - done)); });
  }
}

// The absolute paths in a file of ours; nothing when it is missing, not ours, or longer than an offer may be.
std::optional<QStringList> pathsIn(const QString& file) {
  const Descriptor descriptor{::open(native(file), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
  struct stat status;
  if (descriptor.value < 0 || ::fstat(descriptor.value, &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_uid != ::geteuid() || status.st_size > LONGEST_OFFER) {
    return std::nullopt;
  }
  QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
  qsizetype filled = 0;
  for (ssize_t count; filled < bytes.size(); filled += count) {
    count = ::read(descriptor.value, bytes.data() + filled, size_t(bytes.size() - filled));
    if (count < 0 && errno == EINTR)
      count = 0;
    else if (count < 0)
      return std::nullopt;
    else if (count == 0)
      break;
  }
  if (filled > LONGEST_OFFER) return std::nullopt;
  bytes.truncate(filled);
  QStringList paths;
  for (const QByteArray& entry : bytes.split('\0')) {
    const QString path = QFile::decodeName(entry);
    if (QDir::isAbsolutePath(path)) paths.push_back(path);
  }
  return paths;
}

// A file that no living start holds any more.
bool isAbandoned(const QString& file) {
  const Descriptor descriptor{::open(native(file), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
  return descriptor.value >= 0 && ::flock(descriptor.value, LOCK_EX | LOCK_NB) == 0;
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
  if (::mkdir(native(folder_), 0700) != 0 && errno != EEXIST) throw BackendError::fromErrno(errno);
  if (!isOwnFolder(folder_)) throw BackendError::fromErrno(EACCES);

  // Written under a name that the running instance does not take, and locked before it gets its own: an
  // offer that is not locked belongs to a start that has ended. A new instance may remove the unfinished
  // file in the moment before it is locked; then it is written again under another name.
  for (;;) {
    name_ = newName();
    const QString writing = folder_ + '/' + name_ + WRITING;
    descriptor_ = checked(
        [&] { return ::open(native(writing), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600); });
    try {
      checked([&] { return ::flock(descriptor_, LOCK_EX); });
      writeAll(descriptor_, content);
      checked([&] { return ::fsync(descriptor_); });
      if (::rename(native(writing), native(folder_ + '/' + name_ + OFFERED)) == 0) break;
      if (errno != ENOENT) throw BackendError::fromErrno(errno);
    } catch (const BackendError&) {
      ::unlink(native(writing));
      ::close(std::exchange(descriptor_, -1));
      throw;
    }
    ::close(std::exchange(descriptor_, -1));
  }
  syncQuietly(folder_);
}

HandOverOffer::~HandOverOffer() {
  withdraw();
  ::close(descriptor_);
}

bool HandOverOffer::withdraw() {
  if (withdrawn_) return *withdrawn_;
  // Gone means claimed, as nobody else removes an offer that a living start holds. Any other failure leaves
  // it where the running instance could not claim it either.
  withdrawn_ = ::unlink(native(folder_ + '/' + name_ + OFFERED)) == 0 || errno != ENOENT;
  return *withdrawn_;
}

std::optional<QStringList> claimOffer(const QString& stateDir, const QString& name) {
  const QString folder = folderIn(stateDir);
  if (!isName(name) || !isOwnFolder(folder)) return std::nullopt;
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
  if (!isOwnFolder(folder)) return {};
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
