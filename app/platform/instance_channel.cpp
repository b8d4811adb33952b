#include "platform/instance_channel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <functional>

#include "platform/backend_error.h"
#include "platform/handed_over.h"
#include "platform/instance_lock.h"
#include "platform/system_call.h"

namespace velmora {
namespace {

// A message: MAGIC, the payload's length as 4 bytes big-endian, then the payload: the name of the start's
// offer (see handed_over.h). The answer is the one byte TAKEN, once what the offer named is safely kept.
constexpr QByteArrayView MAGIC = "VELMORA2";
constexpr qsizetype HEADER = MAGIC.size() + 4;
constexpr qsizetype LONGEST_PAYLOAD = 64;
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

QByteArray messageOf(const HandOverOffer& offer) {
  const QByteArray payload = offer.name().toLatin1();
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

// Hands the offer over one connection to the running instance. True once it has answered that it keeps
// what the offer names; false when the connection ended first, as when the instance began to quit.
bool exchange(QLocalSocket& socket, const HandOverOffer& offer, const std::function<int()>& left) {
  socket.write(messageOf(offer));
  while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(left())) {
  }
  while (socket.bytesAvailable() == 0 && socket.waitForReadyRead(left())) {
  }
  char answer = 0;
  return socket.read(&answer, 1) == 1 && answer == TAKEN;
}

}  // namespace

InstanceChannel::InstanceChannel(const QString& stateDir) : stateDir_(stateDir) {
  if (!isOwnFolder(stateDir)) {
    qWarning("Files opened later cannot be handed over: %s belongs to another user", qPrintable(stateDir));
    return;
  }
  unsettled_ = unsettledClaims(stateDir);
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
  // Nothing that is still on its way is taken now, and nothing taken is answered: the peer finds the lock
  // marked and waits for it. What was claimed stays on disk for the next instance.
  waiting_.clear();
  for (QLocalSocket* const peer : server_.findChildren<QLocalSocket*>()) peer->abort();
}

void InstanceChannel::kept(const QStringList& claims) {
  for (const QString& claim : claims) {
    settleClaim(stateDir_, claim);
    for (const QPointer<QLocalSocket>& peer : waiting_.take(claim)) {
      if (!peer) continue;
      peer->write(&TAKEN, 1);
      peer->disconnectFromServer();
    }
  }
}

void InstanceChannel::receive(QLocalSocket* peer) {
  if (!isOwnPeer(*peer)) {
    qWarning("Refused files handed over by another user");
    peer->abort();
    peer->deleteLater();
    return;
  }
  connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
  auto* const patience = new QTimer(peer);
  patience->setSingleShot(true);
  connect(patience, &QTimer::timeout, peer, &QLocalSocket::abort);
  patience->start(PEER_PATIENCE);
  // One byte more than a message may hold, so that a longer one shows itself.
  peer->setReadBufferSize(HEADER + LONGEST_PAYLOAD + 1);
  connect(peer, &QLocalSocket::readyRead, this, [this, peer, patience, message = QByteArray()]() mutable {
    message += peer->readAll();
    if (message.size() < HEADER) return;
    const std::optional<qsizetype> length = payloadLength(message);
    if (!length || message.size() > HEADER + *length) return peer->abort();
    if (message.size() < HEADER + *length) return;

    // The answer waits for the scan and the save, however long they take; the start bounds its own wait.
    patience->stop();
    const QString name = QString::fromLatin1(QByteArrayView(message).sliced(HEADER));
    // A start that lost its connection and asks again is told along with the first.
    if (const auto waiting = waiting_.find(name); waiting != waiting_.end()) return waiting->push_back(peer);
    const std::optional<QStringList> paths = claimOffer(stateDir_, name);
    // Withdrawn: its start has given up on this instance, and has said so.
    if (!paths) return peer->abort();
    waiting_[name].push_back(peer);
    emit opened(*paths, name);
  });
}

// Offers the paths until the running instance answers, or there is none, or it has had its time.
HandOver offerUntilAnswered(const QString& stateDir, const QStringList& paths,
                            std::optional<HandOverOffer>& offer, std::chrono::milliseconds patience,
                            std::chrono::milliseconds closingPatience) {
  const QString path = socketIn(stateDir);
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

    if (!offer) offer.emplace(stateDir, paths);
    // No answer when it began to quit meanwhile: then the lock shows it.
    if (exchange(socket, *offer, left)) return HandOver::taken;
  }
}

HandOver handOver(const QString& stateDir, const QStringList& paths, std::chrono::milliseconds patience,
                  std::chrono::milliseconds closingPatience) {
  std::optional<HandOverOffer> offered;
  const HandOver outcome = offerUntilAnswered(stateDir, paths, offered, patience, closingPatience);
  // Once it is withdrawn, nothing can take it any more. What the running instance claimed without answering
  // is its to add, now or at its next start; when it has let the lock go, this start becomes the instance
  // and adds it itself.
  if (outcome == HandOver::noAnswer || outcome == HandOver::refused) {
    if (offered && !offered->withdraw()) return HandOver::taken;
  }
  return outcome;
}

}  // namespace velmora
