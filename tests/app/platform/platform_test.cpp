#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QSignalSpy>
#include <QtEndian>
#include <csignal>
#include <future>
#include <optional>

#include "app/support/qt.h"
#include "platform/instance_channel.h"
#include "platform/instance_lock.h"
#include "platform/locations.h"
#include "platform/paths.h"
#include "platform/sleep_assertion.h"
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

  bool handOver(const QStringList& paths, std::chrono::milliseconds patience = std::chrono::seconds(5)) {
    return meanwhile([&] { return velmora::handOver(qpath(state.path()), paths, patience); });
  }

  support::TempDir state;
  const QString clip = qpath(state / "Day 1/A001.NEV");
};

TEST_F(Channel, ASecondStartHandsTheRunningOneThePathsThatExist) {
  const InstanceChannel channel(qpath(state.path()));
  const QSignalSpy opened(&channel, &InstanceChannel::opened);
  EXPECT_TRUE(handOver({clip, qpath(state / "Day 1/A002.NEV"), "Day 1/A001.NEV", ""}));
  EXPECT_TRUE(handOver({}));
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0][0].toStringList(), QStringList{clip});
  EXPECT_EQ(opened[1][0].toStringList(), QStringList());
  EXPECT_EQ(fs::status(state / "owner.socket").permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);
}

TEST_F(Channel, ASocketLeftByACrashAnswersNoOneAndIsReplaced) {
  leaveStaleSocket(state / "owner.socket");
  EXPECT_FALSE(handOver({clip}, std::chrono::milliseconds(300)));

  const InstanceChannel channel(qpath(state.path()));
  const QSignalSpy opened(&channel, &InstanceChannel::opened);
  EXPECT_TRUE(handOver({clip}));
  EXPECT_EQ(opened.size(), 1);
}

TEST_F(Channel, NeitherEndTrustsAFolderThatOthersCanWriteTo) {
  fs::permissions(state.path(), fs::perms::all);
  const InstanceChannel channel(qpath(state.path()));
  EXPECT_FALSE(channel.listening());
  fs::permissions(state.path(), fs::perms::owner_all);

  const InstanceChannel trusted(qpath(state.path()));
  fs::permissions(state.path(), fs::perms::all);
  EXPECT_FALSE(handOver({clip}, std::chrono::milliseconds(300)));
}

TEST_F(Channel, APeerThatDoesNotKeepToTheFormIsCutOffWithNothingTaken) {
  const InstanceChannel channel(qpath(state.path()));
  const QSignalSpy opened(&channel, &InstanceChannel::opened);
  const QByteArray path = clip.toUtf8() + '\0';
  const auto header = [](const char* magic, quint32 length) {
    QByteArray bytes(magic);
    bytes.resize(12);
    qToBigEndian(length, bytes.data() + 8);
    return bytes;
  };
  const QByteArray messages[] = {header("VELMORA2", path.size()) + path, header("VELMORA1", (4 << 20) + 1),
                                 header("VELMORA1", path.size() - 1) + path,
                                 header("VELMORA1", path.size()) + path + header("VELMORA1", 0)};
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
  EXPECT_TRUE(handOver({clip}));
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

TEST(SleepAssertion, IsHarmlessWithoutABus) { EXPECT_NO_THROW(SleepAssertion("testing")); }

}  // namespace
}  // namespace velmora
