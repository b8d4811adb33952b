// The application as the desktop starts it: a second start hands its clips to the running window and ends,
// and a start that cannot go on says why, changes nothing and leaves no window that seems to work.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <csignal>
#include <fstream>

#include "app/support/qt.h"
#include "camera/clip.h"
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

class Launch : public testing::Test {
 protected:
  Launch() { camera::write_clip(day / "A001.NEV"); }

  // Velmora started in the clips' folder, with the given arguments.
  support::Words velmora(const support::Words& arguments) const {
    std::string command = "cd '" + day.string() + "' && exec '" + support::built("Velmora").string() + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    return {"sh", "-c", command};
  }

  support::TempDir folder;
  const fs::path home = folder / "home", day = folder / "Day 1", state = home / ".local/share/Velmora";
  const support::Words environment = {"HOME=" + home.string()};
};

TEST_F(Launch, ASecondStartHandsItsClipToTheRunningWindowAndEnds) {
  support::Process first(velmora({}), environment);
  // It may be still starting: a second start waits for it to listen.
  ASSERT_TRUE(support::waitUntil([&] { return fs::exists(state / "session.sqlite"); }));

  support::Process second(velmora({"A001.NEV"}), environment);
  ASSERT_TRUE(support::waitUntil([&] { return hasEnded(second.id()); }));
  EXPECT_EQ(second.finish().status, 0);
  EXPECT_TRUE(support::waitUntil([&] {
    return storedTabs(state / "session.sqlite").find((day / "A001.NEV").string()) != std::string::npos;
  }));

  first.signal(SIGTERM);
  EXPECT_EQ(first.finish().status, 0);
  EXPECT_FALSE(fs::exists(state / "owner.socket"));
}

TEST_F(Launch, WhenTheRunningOneDoesNotAnswerASecondStartSaysSoAndEnds) {
  fs::create_directories(state);
  const InstanceLock running(qpath(state / "owner.lock"));

  support::Process second(velmora({"A001.NEV"}), environment);
  ASSERT_TRUE(support::waitUntil([&] { return hasEnded(second.id()); }));
  const support::Outcome outcome = second.finish();
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, testing::HasSubstr("Velmora is already open\n"));
  EXPECT_THAT(support::files_in(state), testing::ElementsAre("owner.lock"));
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
