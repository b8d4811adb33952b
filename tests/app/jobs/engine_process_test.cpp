/*
 * Runs shell scripts in place of the engine to test how its output, errors, exit status and end
 * are handled. runEngine waits for the result, while EngineProcess is driven by signals and must
 * take its child with it. friendlyFailure then turns error texts into sentences for the user.
 */
#include "jobs/engine_process.h"

#include <csignal>

#include "app/support/qt.h"
#include "jobs/friendly_failure.h"
#include "support/errors.h"

namespace velmora {
namespace {

EngineRun runScript(const QString& script, const CancelFlag& cancelled = false) {
  return runEngine({"-c", script}, cancelled, "/bin/sh");
}

TEST(EngineProcess, DeliversWholeLinesAndKeepsOnlyTheEndOfTheErrors) {
  // The pause splits "two" over two writes. Of the errors 4,000 characters are kept, not bytes:
  // 3,999 x and the é, which takes two bytes.
  const EngineRun run = runScript(
      "printf 'one\\ntw'; sleep 0.1; printf 'o\\n'; head -c 20000 /dev/zero | tr '\\0' x >&2; printf é >&2; "
      "exit 3");
  EXPECT_EQ(run.output, "one\ntwo\n");
  EXPECT_EQ(run.exit.status, 3);
  EXPECT_EQ(run.exit.errors, QString(3999, 'x') + "é");
}

TEST(EngineProcess, NeitherASignalNorACancelCountsAsSuccess) {
  EXPECT_EQ(runScript("kill -9 $$").exit.status, EngineExit::KILLED);
  // exec puts sleep in the place of the shell, so no second process can outlive the cancel.
  EXPECT_FALSE(runScript("exec sleep 600", true).exit.succeeded());
  EXPECT_THAT(support::error_of([] { runEngine({}, false, "/no/engine"); }),
              testing::StartsWith("The engine could not be started"));
}

TEST(EngineProcess, TheChildEndsWithTheObject) {
  pid_t child = 0;
  {
    EngineProcess process("/bin/sh");
    QObject::connect(&process, &EngineProcess::lineReceived,
                     [&](const QByteArray& line) { child = line.toInt(); });
    // An ignored TERM stays ignored after exec, so asking politely doesn't end this child. exec
    // also keeps the process number that echo printed.
    process.start({"-c", "trap '' TERM; read word; echo $$; exec sleep 600"});
    process.writeLine("go");
    // Must stop the test on failure, because kill(0, 0) below would ask about our own process
    // group.
    ASSERT_TRUE(support::waitUntil([&] { return child != 0; }));
  }
  // Signal 0 only asks whether the process exists. A child that had ended but wasn't waited for
  // would still count.
  EXPECT_NE(::kill(child, 0), 0);
}

TEST(FriendlyFailure, JudgesTheErrorAndNotTheFileName) {
  const QString source = "/cards/No Space Left/A001.NEV";
  const std::pair<QString, QString> cases[] = {
      {"write: No space left on device (os error 28)", "The output drive ran out of space"},
      {"Source changed during reading; permission denied", "The original file changed"},
      {"Permission denied. Source is unchanged.", "Velmora couldn’t read or write"},
      {"No such device (os error 19)", "A drive was disconnected"},
      {"INPUT/OUTPUT ERROR", "A drive was disconnected"},
      {source + ": Not a Nikon RAW movie", "This isn’t a Nikon"},
      {"Incomplete file: it ends early: /shoots/replaced_lens/A.NEV", "This file is incomplete"},
      {"Resizing isn't supported for this clip's format yet", "Resolution change isn’t supported"},
      {"Expected one Nikon RAW video track", "This clip’s format isn’t supported"},
      {"", "This clip couldn’t be compressed safely"},
  };
  for (const auto& [error, beginning] : cases) {
    EXPECT_EQ(friendlyFailure(error, FailedStep::Compression, {source}).left(beginning.size()), beginning);
  }
  EXPECT_EQ(friendlyFailure("", FailedStep::Intake),
            "Velmora can’t read this file as Nikon RAW. Nothing was changed.");
}

}  // namespace
}  // namespace velmora
