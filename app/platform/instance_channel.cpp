#include "platform/instance_channel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include "platform/backend_error.h"
#include "platform/instance_lock.h"
#include "platform/system_call.h"

namespace velmora {
namespace {

// A message: MAGIC, the payload's length as 4 bytes big-endian, then the payload: each path in the
// system's encoding followed by a zero byte. The answer is the one byte TAKEN.
constexpr QByteArrayView MAGIC = "VELMORA1";
constexpr qsizetype HEADER = MAGIC.size() + 4;
constexpr qsizetype LONGEST_PAYLOAD = 4 << 20;
constexpr char TAKEN = 'K';

// How long the running instance waits for a whole message, and a second start between tries.
constexpr std::chrono::seconds PEER_PATIENCE{5};
constexpr std::chrono::milliseconds RETRY{50};

QString socketIn(const QString& stateDir) { return stateDir + "/owner.socket"; }

// Trusted by their owner rather than their mode, which follows the umask: a desktop that gives each user a
// group of their own makes the folder writable by that group. Whoever else could write to it could at most
// take the socket away; each connection is checked at both ends for the user on the other side.
bool isOwnFolder(const QString& folder) {
  struct stat status;
  return ::stat(native(folder), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

bool isOwnSocket(const QString& path) {
  struct stat status;
  return ::lstat(native(path), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid();
}

// Whether the process at the other end of a connected local socket runs as this user.
bool isOwnPeer(const QLocalSocket& socket) {
  ucred peer = {};
  socklen_t size = sizeof peer;
  return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::geteuid();
}

QByteArray messageOf(const QStringList& paths) {
  QByteArray payload;
  for (const QString& path : paths) payload += QFile::encodeName(path) + '\0';
  if (payload.size() > LONGEST_PAYLOAD) {
    throw BackendError("That is too much to hand to the open Velmora window. Add the folder instead.");
  }
  QByteArray message = MAGIC.toByteArray();
  message.resize(HEADER);
  qToBigEndian(quint32(payload.size()), message.data() + MAGIC.size());
  return message + payload;
}

// Empty when the header is not ours or promises too much.
std::optional<qsizetype> payloadLength(QByteArrayView header) {
  if (!header.startsWith(MAGIC)) return std::nullopt;
  const quint32 length = qFromBigEndian<quint32>(header.data() + MAGIC.size());
  if (length > LONGEST_PAYLOAD) return std::nullopt;
  return qsizetype(length);
}

// Whether the entries exist is for the intake to find out, off this thread: a hung mount would freeze it.
QStringList pathsIn(QByteArrayView payload) {
  QStringList paths;
  for (const QByteArrayView entry : QByteArray::fromRawData(payload.data(), payload.size()).split('\0')) {
    const QString path = QFile::decodeName(entry.toByteArray());
    if (QDir::isAbsolutePath(path)) paths.push_back(path);
  }
  return paths;
}

}  // namespace

InstanceChannel::InstanceChannel(const QString& stateDir) {
  if (!isOwnFolder(stateDir)) {
    qWarning("Files opened later cannot be handed over: %s belongs to another user", qPrintable(stateDir));
    return;
  }
  // Only a crashed run can have left one, as the caller holds the lock.
  QLocalServer::removeServer(socketIn(stateDir));
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(socketIn(stateDir))) {
    qWarning("Files opened later cannot be handed over: %s", qPrintable(server_.errorString()));
    return;
  }
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* const peer = server_.nextPendingConnection()) receive(peer);
  });
}

void InstanceChannel::close() {
  server_.close();
  // Nothing that is still on its way is taken now: the peer finds the lock marked and waits for it.
  for (QLocalSocket* const peer : server_.findChildren<QLocalSocket*>()) peer->abort();
}

void InstanceChannel::receive(QLocalSocket* peer) {
  if (!isOwnPeer(*peer)) {
    qWarning("Refused files handed over by another user");
    peer->abort();
    peer->deleteLater();
    return;
  }
  connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
  QTimer::singleShot(PEER_PATIENCE, peer, &QLocalSocket::abort);
  // One byte more than a message may hold, so that a longer one shows itself.
  peer->setReadBufferSize(HEADER + LONGEST_PAYLOAD + 1);
  connect(peer, &QLocalSocket::readyRead, this, [this, peer, message = QByteArray()]() mutable {
    message += peer->readAll();
    if (message.size() < HEADER) return;
    const std::optional<qsizetype> length = payloadLength(message);
    if (!length || message.size() > HEADER + *length) return peer->abort();
    if (message.size() < HEADER + *length) return;

    emit opened(pathsIn(QByteArrayView(message).sliced(HEADER)));
    peer->write(&TAKEN, 1);
    peer->disconnectFromServer();
  });
}

HandOver handOver(const QString& stateDir, const QStringList& paths, std::chrono::milliseconds patience,
                  std::chrono::milliseconds closingPatience) {
  const QString path = socketIn(stateDir);
  std::optional<QByteArray> message;
  const QDeadlineTimer closed(closingPatience);
  // Counted from when the holder is seen running: a successor may take the lock and only listen later.
  std::optional<QDeadlineTimer> answered;

  for (;; QThread::msleep(RETRY.count())) {
    const LockHolder holder = InstanceLock::holderOf(instanceLockIn(stateDir));
    if (holder == LockHolder::none) return HandOver::noHolder;
    if (closed.hasExpired()) return HandOver::noAnswer;
    if (holder == LockHolder::closing) {
      answered.reset();
      continue;
    }
    if (!answered) answered.emplace(patience);
    if (answered->hasExpired()) return HandOver::noAnswer;
    const auto left = [&] { return int(answered->remainingTime()); };

    // The running instance does not listen there either.
    if (!isOwnFolder(stateDir)) return HandOver::refused;
    // It may be still starting, and listen only in a moment.
    if (!isOwnSocket(path)) continue;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(left())) continue;
    if (!isOwnPeer(socket)) return HandOver::refused;

    if (!message) message = messageOf(paths);
    socket.write(*message);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(left())) {
    }
    while (socket.bytesAvailable() == 0 && socket.waitForReadyRead(left())) {
    }
    // No answer when it began to quit meanwhile: then the lock shows it.
    char answer = 0;
    if (socket.read(&answer, 1) == 1 && answer == TAKEN) return HandOver::taken;
  }
}

}  // namespace velmora
