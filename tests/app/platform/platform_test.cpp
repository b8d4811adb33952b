#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QSignalSpy>
#include <QtEndian>
#include <csignal>
#include <future>
#include <optional>

#include "app/support/foreign_lock.h"
#include "app/support/qt.h"
#include "platform/backend_error.h"
#include "platform/instance_channel.h"
#include "platform/instance_lock.h"
#include "platform/locations.h"
#include "platform/paths.h"
#include "platform/sleep_assertion.h"
#include "support/environment.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using support::error_of;
using support::qpath;

// A child between fork and exec, as every child is for a moment: it has a copy of each of our descriptors.
class StartingChild {
 public:
  StartingChild() : id_(::fork()) {
    if (id_ == 0) {
      for (;;) ::pause();
    }
  }
  ~StartingChild() {
    if (id_ <= 0) return;
    ::kill(id_, SIGKILL);
    ::waitpid(id_, nullptr, 0);
  }

  bool started() const { return id_ > 0; }

 private:
  pid_t id_;
};

// Whether another process could take the lock now.
bool freeElsewhere(const QString& file) {
  const pid_t other = ::fork();
  if (other == 0) {
    try {
      const InstanceLock lock(file);
      ::_exit(0);
    } catch (...) {
      ::_exit(1);
    }
  }
  int status = 0;
  return other > 0 && ::waitpid(other, &status, 0) == other && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(InstanceLock, RefusesASecondHolderAndIsNotKeptByAChild) {
  const support::TempDir state;
  const QString file = qpath(state / "owner.lock");
  std::optional<InstanceLock> first(file);
  EXPECT_EQ(error_of([&] { InstanceLock second(file); }), "Velmora is already open");
  EXPECT_FALSE(freeElsewhere(file)) << "the refused second holder let the lock go";

  support::Process child({"cat"});
  child.write("running\n");
  ASSERT_EQ(child.read_line(), "running");
  const StartingChild starting;
  ASSERT_TRUE(starting.started());
  first.reset();
  EXPECT_TRUE(freeElsewhere(file));
  EXPECT_NO_THROW(InstanceLock{file});
}

// Another instance that holds the lock, running or quitting, until it is let go.
class OtherHolder : public support::HoldingChild {
 public:
  OtherHolder(const QString& file, bool closing)
      : HoldingChild([&] {
          try {
            // Kept until the child ends.
            auto* const lock = new InstanceLock(file);
            if (closing) lock->markClosing();
            return true;
          } catch (const BackendError&) {
            return false;
          }
        }) {}
};

// What another process sees of the lock.
LockHolder holderElsewhere(const QString& file) {
  const pid_t other = ::fork();
  if (other == 0) ::_exit(int(InstanceLock::holderOf(file)));
  int status = 0;
  ::waitpid(other, &status, 0);
  return LockHolder(WEXITSTATUS(status));
}

TEST(InstanceLock, TellsOthersWhetherItsHolderRunsOrIsQuittingAndKeepsItUntilTheEnd) {
  const support::TempDir state;
  const QString file = qpath(state / "owner.lock");
  EXPECT_EQ(InstanceLock::holderOf(file), LockHolder::none);
  std::optional<InstanceLock> lock(file);
  EXPECT_EQ(holderElsewhere(file), LockHolder::running);
  // Its own process sees the same, and looking lets nothing go.
  EXPECT_EQ(InstanceLock::holderOf(file), LockHolder::running);
  EXPECT_FALSE(freeElsewhere(file));

  InstanceLock::markClosing(file);
  EXPECT_EQ(holderElsewhere(file), LockHolder::closing);
  EXPECT_EQ(InstanceLock::holderOf(file), LockHolder::closing);
  EXPECT_FALSE(freeElsewhere(file));
  lock->markClosing();
  EXPECT_EQ(holderElsewhere(file), LockHolder::closing);

  lock.reset();
  EXPECT_EQ(holderElsewhere(file), LockHolder::none);
  const OtherHolder other(file, false);
  ASSERT_TRUE(other.holding());
  EXPECT_EQ(InstanceLock::holderOf(file), LockHolder::running);
}

// Taking the lock fails on a lock anywhere in the file: only one on what a holder keeps is an instance's.
TEST(InstanceLock, TellsALockOfAnotherProgramFromAHolderAndNamesIt) {
  const support::TempDir state;
  const fs::path path = state / "owner.lock";
  const QString file = qpath(path);
  support::write_text(path, "");
  for (const off_t byte : {0, 1, 5}) {
    SCOPED_TRACE(byte);
    support::ForeignLock other(path, byte);
    ASSERT_TRUE(other.holding());
    EXPECT_EQ(error_of([&] { InstanceLock refused(file); }), "Velmora is already open");
    EXPECT_EQ(InstanceLock::holderOf(file), LockHolder::other);
    EXPECT_EQ(InstanceLock::otherLockerOf(file),
              "platform_test (process " + QString::number(other.id()) + ")");
    other.letGo();
    EXPECT_EQ(InstanceLock::holderOf(file), LockHolder::none);
    EXPECT_EQ(InstanceLock::otherLockerOf(file), "");
  }
}

// Whoever may write to the folder could plant them: a link would have the lock made anywhere, and a FIFO
// would hold up every look at it until something wrote to it.
TEST(InstanceLock, TakesNothingButAPlainFileAndFollowsNoLink) {
  const support::TempDir state;
  const fs::path lock = state / "owner.lock", target = state / "elsewhere/owner.lock";
  fs::create_directory(state / "elsewhere");
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "link" : "FIFO");
    fs::remove(lock);
    if (link) {
      fs::create_symlink(target, lock);
    } else {
      ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
    }
    EXPECT_EQ(error_of([&] { InstanceLock planted(qpath(lock)); }),
              "Velmora’s lock file is not a plain file");
    // In a child, which ends itself should it hang.
    const pid_t other = ::fork();
    if (other == 0) {
      ::alarm(20);
      ::_exit(error_of([&] { InstanceLock::holderOf(qpath(lock)); }) ==
              "Velmora’s lock file is not a plain file");
    }
    int status = 0;
    ::waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_FALSE(fs::exists(target));
  }
}

// Runs `work` on a thread of its own while the event loop serves the channel, and gives its result.
template <typename Work>
auto meanwhile(Work work) {
  auto result = std::async(std::launch::async, work);
  EXPECT_TRUE(support::waitUntil(
      [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  return result.get();
}

// A socket file that no one listens on, as a crashed run leaves it.
void leaveStaleSocket(const fs::path& path) {
  sockaddr_un address{.sun_family = AF_UNIX};
  path.string().copy(address.sun_path, sizeof address.sun_path - 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(socket);
}

class Channel : public testing::Test {
 protected:
  Channel() { support::write_text(state / "Day 1/A001.NEV", "clip"); }

  HandOver handOver(const QStringList& paths, std::chrono::milliseconds patience = std::chrono::seconds(5)) {
    return meanwhile(
        [&] { return velmora::handOver(qpath(state.path()), paths, patience, std::chrono::minutes(1)); });
  }

  // As the application does once the session holds what was handed over.
  static QMetaObject::Connection keepWhatIsOpened(InstanceChannel& channel) {
    return QObject::connect(&channel, &InstanceChannel::opened, &channel,
                            [&channel](const QStringList&, const QString& claim) { channel.kept({claim}); });
  }

  std::vector<std::string> handedOver() const {
    return fs::exists(state / "handed-over") ? support::files_in(state / "handed-over")
                                             : std::vector<std::string>();
  }

  // Lets processes of another user reach the socket from inside the folder.
  void openToAll() const {
    fs::permissions(state.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(state / "owner.socket", fs::perms::all);
  }

  support::TempDir state;
  const QString clip = qpath(state / "Day 1/A001.NEV");
  std::optional<InstanceLock> running{qpath(state / "owner.lock")};
};

// A forked child that gives up root for `nobody` and runs `work`, whose result is its exit status.
template <typename Work>
int asNobody(Work work) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(work());
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// A message as a second start sends it, naming its offer.
QByteArray messageNaming(const QString& offer, const char* magic = "VELMORA2") {
  QByteArray message(magic);
  message.resize(12);
  qToBigEndian(quint32(offer.size()), message.data() + 8);
  return message + offer.toLatin1();
}

int connectTo(const fs::path& path) {
  sockaddr_un address{.sun_family = AF_UNIX};
  path.string().copy(address.sun_path, sizeof address.sun_path - 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return -1;
  return socket;
}

TEST_F(Channel, ASecondStartHandsTheRunningOneItsAbsolutePathsWhetherTheyExistOrNot) {
  InstanceChannel channel(qpath(state.path()));
  keepWhatIsOpened(channel);
  const QSignalSpy opened(&channel, &InstanceChannel::opened);
  const QString missing = qpath(state / "Day 1/A002.NEV");
  EXPECT_EQ(handOver({clip, missing, "Day 1/A001.NEV", ""}), HandOver::taken);
  EXPECT_EQ(handOver({}), HandOver::taken);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0][0].toStringList(), QStringList({clip, missing}));
  EXPECT_EQ(opened[1][0].toStringList(), QStringList());
  EXPECT_EQ(fs::status(state / "owner.socket").permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);
  EXPECT_THAT(handedOver(), testing::IsEmpty());
}

TEST_F(Channel, ASocketLeftByACrashAnswersNoOneAndIsReplaced) {
  leaveStaleSocket(state / "owner.socket");
  EXPECT_EQ(handOver({clip}, std::chrono::milliseconds(300)), HandOver::noAnswer);

  InstanceChannel channel(qpath(state.path()));
  keepWhatIsOpened(channel);
  const QSignalSpy opened(&channel, &InstanceChannel::opened);
  EXPECT_EQ(handOver({clip}), HandOver::taken);
  EXPECT_EQ(opened.size(), 1);
}

// Under umask 002 the user's own group may write to the folder, as on desktops that give each user one.
TEST_F(Channel, AFolderThatTheUsersGroupMayWriteToIsTrustedByItsOwner) {
  fs::permissions(state.path(), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                    fs::perms::others_exec);
  InstanceChannel channel(qpath(state.path()));
  ASSERT_TRUE(channel.listening());
  keepWhatIsOpened(channel);
  const QSignalSpy opened(&channel, &InstanceChannel::opened);
  EXPECT_EQ(handOver({clip}), HandOver::taken);
  EXPECT_EQ(opened.size(), 1);
}

TEST_F(Channel, NeitherEndTrustsAFolderOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder away";
  const InstanceChannel trusted(qpath(state.path()));
  ASSERT_TRUE(trusted.listening());
  const QSignalSpy opened(&trusted, &InstanceChannel::opened);
  ASSERT_EQ(::chown(state.path().c_str(), 65534, 65534), 0);
  EXPECT_EQ(handOver({clip}, std::chrono::milliseconds(300)), HandOver::refused);
  EXPECT_EQ(opened.size(), 0);

  const InstanceChannel channel(qpath(state.path()));
  EXPECT_FALSE(channel.listening());
}

TEST_F(Channel, NoPathsAreTakenFromOrGivenToAProcessOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  {
    InstanceChannel channel(qpath(state.path()));
    keepWhatIsOpened(channel);
    const QSignalSpy opened(&channel, &InstanceChannel::opened);
    openToAll();
    const HandOverOffer offer(qpath(state.path()), {clip});
    const QByteArray message = messageNaming(offer.name());
    // 0: cut off with no answer; 1: could not even connect; 2: taken.
    const int outcome = meanwhile([&] {
      return asNobody([&] {
        // From inside the folder, as the folders above it may be closed to others.
        if (::chdir(state.path().c_str()) != 0 || ::setuid(65534) != 0) return 3;
        const int socket = connectTo("owner.socket");
        if (socket < 0) return 1;
        if (::write(socket, message.data(), message.size()) != message.size()) return 0;
        char answer = 0;
        return ::read(socket, &answer, 1) == 1 && answer == 'K' ? 2 : 0;
      });
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(opened.size(), 0);
  }

  // A server that became another user after it made the socket is told nothing.
  fs::remove(state / "owner.socket");
  sockaddr_un address{.sun_family = AF_UNIX};
  (state / "owner.socket").string().copy(address.sun_path, sizeof address.sun_path - 1);
  const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    if (::setuid(65534) != 0 || ::listen(server, 1) != 0) ::_exit(255);
    const int peer = ::accept(server, nullptr, nullptr);
    char bytes[64];
    ssize_t count = 0, received = 0;
    while ((count = ::read(peer, bytes, sizeof bytes)) > 0) received += count;
    ::_exit(int(std::min<ssize_t>(received, 254)));
  }
  ::close(server);
  EXPECT_EQ(handOver({clip}), HandOver::refused);
  int status = 0;
  ::waitpid(other, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "bytes sent to the other user";
}

TEST_F(Channel, ASecondStartWaitsForAHolderThatIsQuittingButNotWithoutBound) {
  running.reset();
  const QString lock = qpath(state / "owner.lock");
  {
    OtherHolder quitting(lock, true);
    ASSERT_TRUE(quitting.holding());
    // No answer is due from a holder that runs, and yet it waits: each look at the lock opens the file.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(::inotify_add_watch(watch, (state / "owner.lock").c_str(), IN_OPEN), 0);
    auto result = std::async(std::launch::async, [&] {
      return velmora::handOver(qpath(state.path()), {clip}, std::chrono::milliseconds(0),
                               std::chrono::minutes(1));
    });
    int looks = 0;
    EXPECT_TRUE(support::waitUntil([&] {
      inotify_event events[16];
      for (ssize_t count; (count = ::read(watch, events, sizeof events)) > 0;)
        looks += int(count / sizeof(inotify_event));
      return looks >= 3 || result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }));
    ::close(watch);
    EXPECT_GE(looks, 3);
    quitting.letGo();
    EXPECT_EQ(result.get(), HandOver::noHolder);
  }

  const OtherHolder stuck(lock, true);
  ASSERT_TRUE(stuck.holding());
  EXPECT_EQ(meanwhile([&] {
              return velmora::handOver(qpath(state.path()), {clip}, std::chrono::seconds(5),
                                       std::chrono::milliseconds(200));
            }),
            HandOver::noAnswer);
}

TEST_F(Channel, AnInstanceThatHasBegunToQuitTakesNothingMoreNotEvenWhatIsOnItsWay) {
  InstanceChannel channel(qpath(state.path()));
  const QSignalSpy opened(&channel, &InstanceChannel::opened);
  const HandOverOffer offer(qpath(state.path()), {clip});
  const QByteArray message = messageNaming(offer.name());
  const int peer = connectTo(state / "owner.socket");
  ASSERT_GE(peer, 0);
  ASSERT_EQ(::write(peer, message.data(), message.size()), message.size());

  channel.close();
  EXPECT_FALSE(fs::exists(state / "owner.socket"));
  char answer = 0;
  EXPECT_LE(::read(peer, &answer, 1), 0);
  ::close(peer);
  EXPECT_EQ(handOver({clip}, std::chrono::milliseconds(300)), HandOver::noAnswer);
  EXPECT_EQ(opened.size(), 0);
  EXPECT_THAT(handedOver(), testing::ElementsAre(offer.name().toStdString() + ".offer"));
}

TEST_F(Channel, APeerThatDoesNotKeepToTheFormIsCutOffWithNothingTaken) {
  InstanceChannel channel(qpath(state.path()));
  keepWhatIsOpened(channel);
  const QSignalSpy opened(&channel, &InstanceChannel::opened);
  const HandOverOffer offer(qpath(state.path()), {clip});
  const QByteArray named = messageNaming(offer.name());
  QByteArray tooLong = messageNaming(offer.name() + QString(33, 'a'));
  QByteArray shorter = named;
  qToBigEndian(quint32(offer.name().size() - 1), shorter.data() + 8);
  const QByteArray messages[] = {messageNaming(offer.name(), "VELMORA1"),
                                 tooLong,
                                 shorter,
                                 named + messageNaming(""),
                                 messageNaming("../" + offer.name().mid(3)),
                                 messageNaming(offer.name().toUpper())};
  for (const QByteArray& message : messages) {
    EXPECT_TRUE(meanwhile([&] {
      QLocalSocket peer;
      peer.connectToServer(qpath(state / "owner.socket"));
      peer.write(message);
      peer.waitForBytesWritten();
      return peer.waitForDisconnected() && peer.readAll().isEmpty();
    })) << message.toStdString();
  }
  EXPECT_EQ(opened.size(), 0);
  EXPECT_THAT(handedOver(), testing::ElementsAre(offer.name().toStdString() + ".offer"));
  EXPECT_EQ(handOver({clip}), HandOver::taken);
}

// A socket's path has room for about a hundred bytes, and a data folder may be longer than that.
TEST_F(Channel, ALongStateFolderStillHandsOverEvenToAStartOfAnotherEnvironmentOrSaysWhyNot) {
  const fs::path deep = state / std::string(120, 'd');
  fs::create_directory(deep);
  const QString stateDir = qpath(deep);
  const InstanceLock lock(instanceLockIn(stateDir));
  const support::TempDir runtime, temporary;
  fs::permissions(runtime.path(), fs::perms::owner_all);
  const auto handOverTo = [&] {
    return meanwhile([&] {
      return velmora::handOver(stateDir, {clip}, std::chrono::minutes(1), std::chrono::minutes(1));
    });
  };
  std::optional<InstanceChannel> channel;
  {
    const support::ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path().c_str());
    channel.emplace(stateDir);
  }
  ASSERT_TRUE(channel->listening());
  keepWhatIsOpened(*channel);
  const QSignalSpy opened(&*channel, &InstanceChannel::opened);
  EXPECT_EQ(handOverTo(), HandOver::taken);
  EXPECT_EQ(opened.size(), 1);
  const std::vector<std::string> sockets = support::files_in(runtime.path());
  ASSERT_EQ(sockets.size(), 1);
  EXPECT_EQ(fs::status(runtime / sockets[0]).permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);
  channel.reset();
  EXPECT_THAT(support::files_in(deep), testing::ElementsAre("owner.lock"));

  // Nowhere to listen: neither a runtime folder nor a temporary one with a short enough path.
  const fs::path longTemporary = temporary / std::string(110, 't');
  fs::create_directory(longTemporary);
  const support::ScopedVariable noRuntimeDir("XDG_RUNTIME_DIR", "");
  const support::ScopedVariable temporaryDir("TMPDIR", longTemporary.c_str());
  channel.emplace(stateDir);
  EXPECT_FALSE(channel->listening());
  EXPECT_EQ(handOverTo(), HandOver::notListening);
  EXPECT_THAT(whyNotListening(stateDir).toStdString(),
              testing::HasSubstr("the path of its socket would be too long"));
}

// However the lock is held, a second start pauses between its looks, and stops waiting when told to.
TEST_F(Channel, ASecondStartPausesBetweenLooksAndStopsWaitingWhenToldTo) {
  const QString stateDir = qpath(state.path());
  running.reset();
  {
    support::ForeignLock other(state / "owner.lock", 5);
    ASSERT_TRUE(other.holding());
    int pauses = 0;
    const auto counted = [&](std::chrono::milliseconds) { return ++pauses, false; };
    EXPECT_EQ(
        velmora::handOver(stateDir, {clip}, std::chrono::milliseconds(200), std::chrono::minutes(1), counted),
        HandOver::lockedElsewhere);
    EXPECT_GE(pauses, 1);
  }

  const auto stopped = [&] {
    return velmora::handOver(stateDir, {clip}, std::chrono::minutes(1), std::chrono::minutes(1),
                             [](std::chrono::milliseconds) { return true; });
  };
  for (const bool closing : {false, true}) {
    // One that runs does not listen here.
    const OtherHolder instance(qpath(state / "owner.lock"), closing);
    ASSERT_TRUE(instance.holding());
    EXPECT_EQ(stopped(), HandOver::stopped) << closing;
  }
  const support::ForeignLock other(state / "owner.lock", 5);
  ASSERT_TRUE(other.holding());
  EXPECT_EQ(stopped(), HandOver::stopped);
}

// Taken means kept: an instance that quits after it has read the paths, and before the session holds them,
// answers nothing, and its start becomes the instance. What it had claimed, the next instance adds.
TEST_F(Channel, AStartIsToldTakenOnlyOnceWhatItHandedOverIsKept) {
  std::optional<InstanceChannel> channel(qpath(state.path()));
  const QSignalSpy opened(&*channel, &InstanceChannel::opened);
  auto result = std::async(std::launch::async, [&] {
    return velmora::handOver(qpath(state.path()), {clip}, std::chrono::minutes(1), std::chrono::minutes(1));
  });
  ASSERT_TRUE(support::waitUntil([&] { return opened.size() == 1; }));
  const QString claim = opened[0][1].toString();
  // Long enough for an answer sent as the paths are read to arrive.
  EXPECT_FALSE(QTest::qWaitFor(
      [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 1000));
  channel.reset();
  running.reset();
  EXPECT_TRUE(support::waitUntil(
      [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(result.get(), HandOver::noHolder);
  EXPECT_THAT(handedOver(), testing::ElementsAre(claim.toStdString() + ".claimed"));

  running.emplace(qpath(state / "owner.lock"));
  channel.emplace(qpath(state.path()));
  ASSERT_EQ(channel->unsettled().size(), 1);
  EXPECT_EQ(channel->unsettled()[0].name, claim);
  EXPECT_EQ(channel->unsettled()[0].paths, QStringList{clip});
  channel->kept({claim});
  EXPECT_THAT(handedOver(), testing::IsEmpty());

  // Kept in time, it is taken, and nothing is left behind.
  keepWhatIsOpened(*channel);
  EXPECT_EQ(handOver({clip}), HandOver::taken);
  EXPECT_THAT(handedOver(), testing::IsEmpty());
}

// The start and a stalled instance cannot both think that they have the paths: either it withdraws them
// first, and nothing is taken afterwards, or the instance has claimed them, and they count as taken.
TEST_F(Channel, WhatAStartHasWithdrawnIsNotTakenAndWhatWasClaimedCountsAsTaken) {
  InstanceChannel channel(qpath(state.path()));
  const QSignalSpy opened(&channel, &InstanceChannel::opened);
  // The event loop does not run meanwhile: the instance is stalled.
  const HandOver gaveUp =
      velmora::handOver(qpath(state.path()), {clip}, std::chrono::milliseconds(300), std::chrono::minutes(1));
  EXPECT_EQ(gaveUp, HandOver::noAnswer);
  EXPECT_THAT(handedOver(), testing::IsEmpty());

  // Going on, it finds the message of the start that gave up, and then that of the next one.
  const QMetaObject::Connection keeping = keepWhatIsOpened(channel);
  const QString other = qpath(state / "Day 1/A002.NEV");
  EXPECT_EQ(handOver({other}), HandOver::taken);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0][0].toStringList(), QStringList{other});

  // Claimed and not yet kept when its start gives up: the instance adds it, and the start says so.
  QObject::disconnect(keeping);
  const HandOver late = handOver({other}, std::chrono::milliseconds(300));
  EXPECT_EQ(late == HandOver::taken, opened.size() == 2);
  if (late == HandOver::taken) {
    EXPECT_THAT(handedOver(), testing::ElementsAre(opened[1][1].toString().toStdString() + ".claimed"));
  } else {
    EXPECT_EQ(late, HandOver::noAnswer);
    EXPECT_THAT(handedOver(), testing::IsEmpty());
  }
}

TEST_F(Channel, AnInstanceThatStartsClearsTheOffersOfStartsThatHaveEnded) {
  const pid_t start = ::fork();
  if (start == 0) {
    const HandOverOffer offer(qpath(state.path()), {clip});
    ::_exit(0);  // without withdrawing
  }
  ::waitpid(start, nullptr, 0);
  ASSERT_THAT(handedOver(), testing::SizeIs(1));
  const HandOverOffer living(qpath(state.path()), {clip});

  const InstanceChannel channel(qpath(state.path()));
  EXPECT_THAT(channel.unsettled(), testing::IsEmpty());
  EXPECT_THAT(handedOver(), testing::ElementsAre(living.name().toStdString() + ".offer"));
}

TEST(TemporaryRoot, RefusesAPlantedLinkOrASharedFolder) {
  const support::TempDir elsewhere;
  const fs::path root = temporaryRoot().toStdString();
  fs::permissions(root, fs::perms::all);
  EXPECT_THAT(error_of(temporaryRoot), testing::HasSubstr("isn’t private"));

  fs::remove(root);
  fs::create_directory_symlink(elsewhere.path(), root);
  EXPECT_THAT(error_of(temporaryRoot), testing::HasSubstr("isn’t private"));
  fs::remove(root);
}

TEST(Paths, RemovingFollowsNoLink) {
  const support::TempDir folder;
  support::write_text(folder / "footage/A001.NEV", "precious");
  fs::create_directory(folder / "scratch");
  fs::create_directory_symlink(folder / "footage", folder / "scratch/link");
  fs::create_directory_symlink(folder / "footage", folder / "link");

  EXPECT_EQ(resolvedPath(qpath(folder / "link/new/")), qpath(folder / "footage/new"));
  removeEntry(qpath(folder / "scratch"));
  removeEntry(qpath(folder / "link"));
  EXPECT_THAT(support::files_in(folder.path()), testing::ElementsAre("footage/A001.NEV"));
}

// Under umask 002 a new folder would be open to the user's group, which could then replace what is in it.
TEST(Paths, APrivateFolderIsMadeSoAndAnOwnExistingOneTightenedButNotThroughALink) {
  const support::TempDir folder;
  const mode_t mask = ::umask(002);
  const fs::perms open =
      fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read | fs::perms::others_exec;
  makePrivateFolder(qpath(folder / "share/fresh"));
  fs::create_directory(folder / "share/made");
  fs::create_directory(folder / "elsewhere");
  fs::permissions(folder / "share/made", open);
  fs::permissions(folder / "elsewhere", open);
  fs::create_directory_symlink(folder / "elsewhere", folder / "share/link");
  makePrivateFolder(qpath(folder / "share/made"));
  makePrivateFolder(qpath(folder / "share/link"));
  ::umask(mask);

  EXPECT_EQ(fs::status(folder / "share/fresh").permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(folder / "share/made").permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(folder / "elsewhere").permissions(), open);
  EXPECT_EQ(fs::status(folder / "share").permissions(), open) << "only the folder itself is made private";
}

TEST(SleepAssertion, IsHarmlessWithoutABus) { EXPECT_NO_THROW(SleepAssertion("testing")); }

}  // namespace
}  // namespace velmora
