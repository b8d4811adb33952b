// Files that must not be lost or replaced: what QFile cannot promise. Failures are thrown as BackendError.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <span>
#include <utility>

namespace velmora {

// Which file this is, and whether it has changed.
struct FileKey {
  qint64 dev = 0, ino = 0, size = 0, mtimeNs = 0;

  bool sameFile(const FileKey& other) const { return dev == other.dev && ino == other.ino; }
  bool operator==(const FileKey&) const = default;
};

// Follows links. Nothing when the file is missing or its volume is offline.
std::optional<FileKey> fileKey(const QString& path);

// An open file that child processes do not inherit.
class File {
 public:
  static File open(const QString& path);
  // Fails with EEXIST when anything has that name. The file is open for reading too.
  static File createNew(const QString& path);
  static File openOrCreate(const QString& path);
  // Follows no link and never waits for the other end of a FIFO; fails with EINVAL on anything but a
  // regular file. A new file is this user's alone.
  static File openRegular(const QString& path);
  static File openOrCreateRegular(const QString& path);

  File(File&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  ~File();

  FileKey key() const;
  // Whether it belongs to this process's user.
  bool isOwn() const;
  // Fills `buffer` unless the file ends first, and returns the part that was filled.
  QByteArrayView readAt(qint64 offset, std::span<char> buffer) const;
  void write(QByteArrayView bytes);
  void setModified(qint64 mtimeNs);
  void sync();
  // Makes the next reads come from the drive rather than from memory. Only synced data can be dropped.
  void dropFromCache() const;
  // An exclusive advisory lock, held until the file is closed or the process ends. False while another holds
  // one; throws BackendError where the file cannot be locked at all, as on a network mount without its lock
  // service (ENOLCK).
  bool tryLock();
  // An exclusive lock that belongs to this process alone: a child never has it, not even between fork and
  // exec, and it goes as the process ends, before anyone can see it ended. It also goes when the process
  // closes any descriptor of the file, and the process never conflicts with itself.
  bool tryLockForProcess();
  // Lets go of `length` bytes from `offset` of this process's lock, keeping the rest. False when the
  // system refused.
  bool unlockForProcess(qint64 offset, qint64 length);
  // Another process that holds a lock on any of `length` bytes from `offset`, a length of 0 going to the
  // end and beyond: its id, or 0 where the system cannot tell (a process in another namespace, or a lock
  // that belongs to an open file rather than to a process). Nothing when there is none.
  std::optional<qint64> lockerOf(qint64 offset, qint64 length) const;

 private:
  File(const QString& path, int flags, int mode = 0644);
  // Throws EINVAL unless this is a regular file.
  File&& regular() &&;

  int descriptor_;
};

// Fails with EEXIST rather than replace `to`.
void renameExclusive(const QString& from, const QString& to);
// Replaces `to` in one step.
void renameReplacing(const QString& from, const QString& to);
// Makes the names in the folder survive a power cut.
void syncFolder(const QString& folder);

}  // namespace velmora
