#include "platform/instance_channel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include "platform/backend_error.h"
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

// Nobody else could have put a socket there, nor could replace ours.
bool isOwnFolder(const QString& folder) {
  struct stat status;
  return ::stat(native(folder), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
         !(status.st_mode & (S_IWGRP | S_IWOTH));
}

bool isOwnSocket(const QString& path) {
  struct stat status;
  return ::lstat(native(path), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid();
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

// The peer is anyone who could reach the socket, so it is trusted with nothing but names of existing entries.
QStringList pathsIn(QByteArrayView payload) {
  QStringList paths;
  for (const QByteArrayView entry : QByteArray::fromRawData(payload.data(), payload.size()).split('\0')) {
    const QString path = QFile::decodeName(entry.toByteArray());
    if (QDir::isAbsolutePath(path) && QFileInfo::exists(path)) paths.push_back(path);
  }
  return paths;
}

}  // namespace

InstanceChannel::InstanceChannel(const QString& stateDir) {
  if (!isOwnFolder(stateDir)) {
    qWarning("Files opened later cannot be handed over: %s can be written by others", qPrintable(stateDir));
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

void InstanceChannel::receive(QLocalSocket* peer) {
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

bool handOver(const QString& stateDir, const QStringList& paths, std::chrono::milliseconds patience) {
  const QByteArray message = messageOf(paths);
  const QString path = socketIn(stateDir);
  const QDeadlineTimer deadline(patience);
  const auto left = [&] { return int(deadline.remainingTime()); };

  // The running instance may still be starting, and listen only in a moment.
  for (; !deadline.hasExpired(); QThread::msleep(RETRY.count())) {
    if (!isOwnFolder(stateDir) || !isOwnSocket(path)) continue;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(left())) continue;

    socket.write(message);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(left())) {
    }
    while (socket.bytesAvailable() == 0 && socket.waitForReadyRead(left())) {
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == TAKEN;
  }
  return false;
}

}  // namespace velmora
