// The application as the desktop starts it: a second start hands its clips to the running window and ends,
// and a start that cannot go on says why, changes nothing and leaves no window that seems to work.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QSignalSpy>

#include <sys/inotify.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <optional>

#include "app/support/foreign_lock.h"
#include "app/support/qt.h"
#include "camera/clip.h"
#include "platform/instance_channel.h"
#include "platform/instance_lock.h"
#include "support/process.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using support::qpath;

std::string storedTabs(const fs::path& database) {
  try {
    const SQLite::Database store(database, SQLite::OPEN_READONLY);
    SQLite::Statement query(store, "SELECT value FROM kv WHERE key='tabs'");
    return query.executeStep() ? query.getColumn(0).getString() : "";
  } catch (const SQLite::Exception&) {
    return "";
  }
}

// The process has come as far as to take the quit signals into its own event loop.
bool catchesQuitSignals(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigCgt:"))
      return std::stoull(line.substr(7), nullptr, 16) & (1ULL << (SIGTERM - 1));
  }
  return false;
}

// A zombie has ended too.
bool hasEnded(pid_t process) {
  std::string status;
  std::getline(std::ifstream("/proc/" + std::to_string(process) + "/stat"), status);
  return status.empty() || status.find(") Z") != std::string::npos;
}

// Counts the times that a file is opened, as a second start does each time it looks at the lock.
class Opens {
 public:
  explicit Opens(const fs::path& file) : watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(watch_, file.c_str(), IN_OPEN);
  }
  ~Opens() { ::close(watch_); }

  int count() {
    inotify_event events[16];
    for (ssize_t bytes; (bytes = ::read(watch_, events, sizeof events)) > 0;)
      count_ += int(bytes / sizeof(inotify_event));
    return count_;
  }

 private:
  int watch_, count_ = 0;
};

class Launch : public testing::Test {
 protected:
  Launch() {
    camera::write_clip(day / "A001.NEV");
    camera::write_clip(day / "A002.NEV");
  }

  // Velmora started in the clips' folder with the given arguments, the file mode mask and HOME.
  support::Words velmora(const support::Words& arguments, const std::string& umask = "022") const {
    std::string command = "umask " + umask + " && cd '" + day.string() + "' && exec '" +
                          support::built("Velmora").string() + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    return {"sh", "-c", command};
  }

  bool stored(const fs::path& clip) const {
    return storedTabs(state / "session.sqlite").find(clip.string()) != std::string::npos;
  }

  support::TempDir folder;
  const fs::path home = folder / "home", day = folder / "Day 1", state = home / ".local/share/Velmora";
  const support::Words environment = {"HOME=" + home.string()};
};

// A desktop that gives each user a group of their own logs in with umask 002: its folders are 0775.
TEST_F(Launch, ASecondStartHandsItsClipsToTheRunningWindowAndEndsWhateverTheUmask) {
  const struct {
    std::string umask;
    bool madeBefore;
  } cases[] = {{"022", false}, {"002", false}, {"002", true}};
  for (const auto& [umask, madeBefore] : cases) {
    SCOPED_TRACE("umask " + umask + (madeBefore ? ", folder made 0775 before" : ""));
    fs::remove_all(home);
    if (madeBefore) {
      fs::create_directories(state);
      for (fs::path made = state; made != folder.path(); made = made.parent_path()) {
        fs::permissions(made, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                  fs::perms::others_exec);
      }
    }
    support::Process first(velmora({}, umask), environment);
    // It may be still starting: a second start waits for it to listen.
    ASSERT_TRUE(support::waitUntil([&] { return fs::exists(state / "session.sqlite"); }));

    support::Process second(velmora({"A001.NEV", (day / "A002.NEV").string()}, umask), environment);
    ASSERT_TRUE(support::waitUntil([&] { return hasEnded(second.id()); }));
    const support::Outcome handed = second.finish();
    EXPECT_EQ(handed.status, 0) << handed.err;
    EXPECT_TRUE(support::waitUntil([&] { return stored(day / "A001.NEV") && stored(day / "A002.NEV"); }));

    // Whoever else could write to it could take the lock away, or swap the session.
    EXPECT_EQ(fs::status(state).permissions(), fs::perms::owner_all);
    first.signal(SIGTERM);
    EXPECT_EQ(first.finish().status, 0);
    EXPECT_FALSE(fs::exists(state / "owner.socket"));
  }
}

// A socket's path has room for about a hundred bytes: one beside the lock in this data folder would not fit.
TEST_F(Launch, ASecondStartHandsItsClipsOverWhateverTheLengthOfTheDataFolder) {
  const fs::path data = folder / std::string(100, 'd'), runtime = folder / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  const support::Words firstEnvironment = {"HOME=" + home.string(), "XDG_DATA_HOME=" + data.string(),
                                           "XDG_RUNTIME_DIR=" + runtime.string()};
  support::Process first(velmora({}), firstEnvironment);
  ASSERT_TRUE(support::waitUntil([&] { return fs::exists(data / "Velmora/session.sqlite"); }));

  // Nor need the second start see the same runtime folder.
  support::Process second(velmora({"A001.NEV"}),
                          {"HOME=" + home.string(), "XDG_DATA_HOME=" + data.string(), "XDG_RUNTIME_DIR="});
  ASSERT_TRUE(support::waitUntil([&] { return hasEnded(second.id()); }));
  const support::Outcome handed = second.finish();
  EXPECT_EQ(handed.status, 0) << handed.err;
  EXPECT_TRUE(support::waitUntil([&] {
    return storedTabs(data / "Velmora/session.sqlite").find((day / "A001.NEV").string()) != std::string::npos;
  }));
  first.signal(SIGTERM);
  EXPECT_EQ(first.finish().status, 0);
  EXPECT_THAT(support::files_in(runtime), testing::IsEmpty());
}

TEST_F(Launch, WhenTheRunningOneDoesNotAnswerASecondStartSaysSoOnScreenAndEnds) {
  fs::create_directories(state);
  const InstanceLock running(qpath(state / "owner.lock"));

  support::Process second(velmora({"A001.NEV"}), environment);
  // Once the failure's window is up, after the hand-over has given up.
  ASSERT_TRUE(support::waitUntil([&] { return second.err_so_far().find("not added") != std::string::npos; }));
  second.signal(SIGTERM);
  const support::Outcome outcome = second.finish();
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err,
              testing::HasSubstr("Velmora is already open\n"
                                 "The open Velmora window did not answer. This file was not added:\n" +
                                 (day / "A001.NEV").string() + "\n"));
  EXPECT_THAT(support::files_in(state), testing::ElementsAre("owner.lock"));
}

// The running window quits slowly while its work stops, and keeps the lock until it has stopped.
TEST_F(Launch, AStartWhileTheRunningWindowQuitsWaitsToBeTheWindowWithItsClip) {
  fs::create_directories(state);
  std::optional<InstanceLock> quitting(qpath(state / "owner.lock"));
  quitting->markClosing();
  Opens looks(state / "owner.lock");

  support::Process second(velmora({"A001.NEV"}), environment);
  // Its own try, then two looks at a lock that is still held.
  ASSERT_TRUE(support::waitUntil([&] { return looks.count() >= 3 || hasEnded(second.id()); }));
  ASSERT_FALSE(hasEnded(second.id())) << second.finish().err;
  quitting.reset();

  EXPECT_TRUE(support::waitUntil([&] { return stored(day / "A001.NEV") || hasEnded(second.id()); }));
  EXPECT_TRUE(stored(day / "A001.NEV"));
  EXPECT_FALSE(hasEnded(second.id()));
  EXPECT_EQ(InstanceLock::holderOf(qpath(state / "owner.lock")), LockHolder::running);
  second.signal(SIGTERM);
  EXPECT_EQ(second.finish().status, 0);
}

// Taken means kept: the window has read the clip and quits before the session holds it.
TEST_F(Launch, AStartWhoseWindowQuitsBeforeKeepingItsClipBecomesTheWindowWithIt) {
  fs::create_directories(state);
  std::optional<InstanceLock> running(qpath(state / "owner.lock"));
  std::optional<InstanceChannel> window(qpath(state.string()));
  const QSignalSpy opened(&*window, &InstanceChannel::opened);

  support::Process second(velmora({"A001.NEV"}), environment);
  ASSERT_TRUE(support::waitUntil([&] { return opened.size() == 1 || hasEnded(second.id()); }));
  // Long enough for an answer sent as the clip is read to end the start.
  EXPECT_FALSE(QTest::qWaitFor([&] { return hasEnded(second.id()); }, 1000));
  ASSERT_FALSE(hasEnded(second.id())) << second.finish().err;
  window.reset();
  running.reset();

  EXPECT_TRUE(support::waitUntil([&] { return stored(day / "A001.NEV") || hasEnded(second.id()); }));
  ASSERT_FALSE(hasEnded(second.id())) << second.finish().err;
  // Once, though both its own start and the claim of the window before named it.
  EXPECT_TRUE(support::waitUntil([&] { return support::files_in(state / "handed-over").empty(); }));
  const std::string tabs = storedTabs(state / "session.sqlite");
  const std::string clip = (day / "A001.NEV").string();
  EXPECT_EQ(tabs.find(clip), tabs.rfind(clip)) << tabs;
  second.signal(SIGTERM);
  EXPECT_EQ(second.finish().status, 0);
}

// Taking the lock fails on a lock anywhere in its file, which a program other than Velmora may hold.
TEST_F(Launch, AStartKeptOutByAnotherProgramsLockWaitsCalmlySaysWhoAndEndsWhenAskedTo) {
  fs::create_directories(state);
  support::write_text(state / "owner.lock", "");
  const support::ForeignLock other(state / "owner.lock", 5);
  ASSERT_TRUE(other.holding());
  {
    support::Process second(velmora({"A001.NEV"}), environment);
    ASSERT_TRUE(
        support::waitUntil([&] { return second.err_so_far().find("not added") != std::string::npos; }));
    second.signal(SIGTERM);
    const support::Outcome outcome = second.finish();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err,
                testing::HasSubstr("Another program keeps Velmora from starting\nlaunch_test (process " +
                                   std::to_string(other.id()) + ") holds a lock on " +
                                   (state / "owner.lock").string()));
  }

  // Asked to quit while it waits, it ends at once, and says what became of its clip.
  Opens looks(state / "owner.lock");
  support::Process second(velmora({"A001.NEV"}), environment);
  ASSERT_TRUE(support::waitUntil([&] { return looks.count() >= 3 || hasEnded(second.id()); }));
  second.signal(SIGTERM);
  const support::Outcome outcome = second.finish();
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "Velmora was asked to quit while it waited to start. This file was not added:\n" +
                             (day / "A001.NEV").string() + "\n");
  EXPECT_THAT(support::files_in(state), testing::ElementsAre("owner.lock"));
}

// The window is stalled, and the start gives up on it and says so: that stays true once the window goes on.
TEST_F(Launch, AWindowThatWasStalledTakesNothingFromAStartThatGaveUpOnIt) {
  camera::write_clip(day / "A005.NEV");
  support::Process first(velmora({}), environment);
  ASSERT_TRUE(support::waitUntil([&] { return fs::exists(state / "owner.socket"); }));
  first.signal(SIGSTOP);

  support::Process second(velmora({"A005.NEV"}), environment);
  ASSERT_TRUE(support::waitUntil([&] { return catchesQuitSignals(second.id()); }));
  second.signal(SIGTERM);
  const support::Outcome gaveUp = second.finish();
  EXPECT_EQ(gaveUp.status, 1);
  EXPECT_THAT(gaveUp.err, testing::HasSubstr("This file was not added"));
  first.signal(SIGCONT);

  // Whatever the window found waiting, it has seen before it takes the next start's clip.
  support::Process third(velmora({"A001.NEV"}), environment);
  EXPECT_EQ(third.finish().status, 0);
  EXPECT_TRUE(support::waitUntil([&] { return stored(day / "A001.NEV"); }));
  first.signal(SIGTERM);
  EXPECT_EQ(first.finish().status, 0);
  EXPECT_FALSE(stored(day / "A005.NEV"));
  EXPECT_THAT(support::files_in(state), testing::Not(testing::Contains(testing::StartsWith("handed-over/"))));
}

TEST_F(Launch, ASessionDatabaseThatCannotBeOpenedStopsTheStartAndIsLeftAsItIs) {
  const std::string damaged(5000, 'x');
  support::write_text(state / "session.sqlite", damaged);

  support::Process start(velmora({"A001.NEV"}), environment);
  ASSERT_TRUE(support::waitUntil([&] { return catchesQuitSignals(start.id()); }));
  start.signal(SIGTERM);
  // Only the failure's window ends with 1 when asked to quit.
  const support::Outcome outcome = start.finish();
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, testing::HasSubstr("Could not open the session database: " +
                                              (state / "session.sqlite").string()));
  EXPECT_EQ(support::read_text(state / "session.sqlite"), damaged);
  EXPECT_THAT(support::files_in(state), testing::ElementsAre("owner.lock", "session.sqlite"));
}

}  // namespace
}  // namespace velmora
