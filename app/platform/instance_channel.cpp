#include "platform/instance_channel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <array>
#include <functional>

#include "platform/backend_error.h"
#include "platform/handed_over.h"
#include "platform/instance_lock.h"
#include "platform/locations.h"
#include "platform/paths.h"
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

// Where the running instance listens, or why it cannot: its process id, then "socket" and the socket's
// path or "none" and the reason, each followed by a zero byte.
QString placeNoteIn(const QString& stateDir) { return stateDir + "/owner.address"; }
constexpr QByteArrayView SOCKET = "socket", NONE = "none";

struct Place {
  qint64 process = 0;
  std::optional<QString> socket;  // nothing when it does not listen
  QString whyNot;
};

// Nothing while the running instance has noted nothing, or when the note is not this user's.
std::optional<Place> placeIn(const QString& stateDir) {
  std::array<char, 16 << 10> buffer;
  QByteArrayView content;
  try {
    const File note = File::openRegular(placeNoteIn(stateDir));
    if (!note.isOwn()) return std::nullopt;
    content = note.readAt(0, buffer);
  } catch (const BackendError&) {
    return std::nullopt;
  }
  const QList<QByteArray> fields = content.toByteArray().split('\0');
  if (fields.size() != 4 || !fields[3].isEmpty()) return std::nullopt;
  bool number = false;
  Place place{.process = fields[0].toLongLong(&number)};
  if (!number) return std::nullopt;
  if (fields[1] == SOCKET) {
    place.socket = QFile::decodeName(fields[2]);
  } else if (fields[1] == NONE) {
    place.whyNot = QString::fromUtf8(fields[2]);
  } else {
    return std::nullopt;
  }
  return place;
}

// Replaced in one step, so that a start never reads half of it. Only while holding the lock.
void notePlace(const QString& note, QByteArrayView kind, const QByteArray& detail) {
  const QString fresh = note + ".new";
  removeEntry(fresh);
  File file = File::createNew(fresh);
  file.write(QByteArray::number(::getpid()) + '\0' + kind.toByteArray() + '\0' + detail + '\0');
  renameReplacing(fresh, note);
}

// Where the running instance may listen, best first. A socket's path has room for some hundred bytes: a
// long data folder leaves none beside the lock, so the others are named for the state folder. Each is
// this user's alone, and held with the state folder's lock.
QStringList socketPlaces(const QString& stateDir, QString& whyNone) {
  QStringList places = {socketIn(stateDir)};
  const QString name =
      "velmora-" + QCryptographicHash::hash(native(stateDir), QCryptographicHash::Sha256).toHex().left(16) +
      ".socket";
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime)) places << pathIn(runtime, name);
  try {
    places << pathIn(temporaryRoot(), name);
  } catch (const BackendError& failure) {
    whyNone = failure.message();
  }
  return places;
}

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
  QString whyNot;
  for (const QString& place : socketPlaces(stateDir, whyNot)) {
    // Only a crashed run can have left one, as the caller holds the lock.
    QLocalServer::removeServer(place);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (server_.listen(place)) break;
    whyNot = server_.serverError() == QAbstractSocket::HostNotFoundError
                 ? QString("the path of its socket would be too long: %1").arg(place)
                 : server_.errorString();
  }
  try {
    if (listening()) {
      notePlace(placeNoteIn(stateDir), SOCKET, QFile::encodeName(server_.fullServerName()));
    } else {
      notePlace(placeNoteIn(stateDir), NONE, whyNot.toUtf8());
    }
    placeNote_ = placeNoteIn(stateDir);
  } catch (const BackendError& failure) {
    // A start then looks beside the lock alone.
    qWarning("Cannot note where files are handed over: %s", qPrintable(failure.message()));
  }
  if (!listening()) {
    qWarning("Files opened later cannot be handed over: %s", qPrintable(whyNot));
    return;
  }
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* const peer = server_.nextPendingConnection()) receive(peer);
  });
}

InstanceChannel::~InstanceChannel() {
  if (!placeNote_.isEmpty()) removeEntry(placeNote_);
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
                            std::chrono::milliseconds closingPatience, const Pause& pause) {
  const QString lockFile = instanceLockIn(stateDir);
  const QDeadlineTimer closed(closingPatience);
  // Counted from when the holder is seen running: a successor may take the lock and only listen later.
  std::optional<QDeadlineTimer> answered;
  const auto stopAfter = [&](std::chrono::milliseconds time) {
    if (pause) return pause(time);
    QThread::msleep(time.count());
    return false;
  };

  for (bool first = true;; first = false) {
    if (!first && stopAfter(RETRY)) return HandOver::stopped;
    const LockHolder holder = InstanceLock::holderOf(lockFile);
    if (holder == LockHolder::none) return HandOver::noHolder;
    if (closed.hasExpired())
      return holder == LockHolder::other ? HandOver::lockedElsewhere : HandOver::noAnswer;
    if (holder == LockHolder::closing) {
      answered.reset();
      continue;
    }
    if (!answered) answered.emplace(patience);
    // It may let go in a moment, as a program that only looks does.
    if (holder == LockHolder::other) {
      if (answered->hasExpired()) return HandOver::lockedElsewhere;
      continue;
    }

    // The running instance does not listen there either.
    if (!isOwnFolder(stateDir)) return HandOver::refused;
    // Nothing noted yet when it is still starting, or when it is older than the note.
    const std::optional<Place> place = placeIn(stateDir);
    // A note that the run before this one left is not the holder's.
    const bool deaf = place && !place->socket;
    if (deaf && place->process == InstanceLock::holdingProcess(lockFile)) return HandOver::notListening;
    if (answered->hasExpired()) return deaf ? HandOver::notListening : HandOver::noAnswer;
    if (deaf) continue;
    const QString path = place ? *place->socket : socketIn(stateDir);
    const auto left = [&] { return int(answered->remainingTime()); };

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
                  std::chrono::milliseconds closingPatience, const Pause& pause) {
  std::optional<HandOverOffer> offered;
  const HandOver outcome = offerUntilAnswered(stateDir, paths, offered, patience, closingPatience, pause);
  // Once it is withdrawn, nothing can take it any more. What the running instance claimed without answering
  // is its to add, now or at its next start, whatever else stopped this start; when it has let the lock go,
  // this start becomes the instance and adds it itself.
  if (outcome != HandOver::taken && outcome != HandOver::noHolder) {
    if (offered && !offered->withdraw()) return HandOver::taken;
  }
  return outcome;
}

QString whyNotListening(const QString& stateDir) {
  const std::optional<Place> place = placeIn(stateDir);
  return place ? place->whyNot : QString();
}

}  // namespace velmora
