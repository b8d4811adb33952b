// What convert, rewrap and excerpt leave behind when the drive, the source or the user interferes.
#include <sys/wait.h>

#include <csignal>

#include "workbench.h"

namespace vl {
namespace {

using support::Call;
using support::Effect;
using support::read_text;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Rewrap needs this, and it changes nothing for the others.
const Words OPTIONS = {"--codec", "NRAW"};

// The source that SetUp() records is shared by the runs of a test, so a test that changes it has
// to record it again.
class Faults : public Workbench {
 protected:
  void SetUp() override { record({.frames = 3}); }

  // Holds the engine at the Nth call while `meddle` runs.
  Outcome run_meddled(const std::string& subcommand, Call call, int nth,
                      const std::function<void()>& meddle) {
    // The injected SIGSTOP halts the engine at that very call, so `meddle` acts at a known point
    // and not in a race.
    support::Process engine(
        command(subcommand, OPTIONS),
        with_fault({.call = call, .nth = nth, .effect = Effect::SIGNAL, .code = SIGSTOP}));
    // WNOWAIT leaves the child to be reaped by finish(), and WEXITED ends the wait should the
    // engine quit before it reaches the call.
    siginfo_t ignored;
    ::waitid(P_PID, engine.id(), &ignored, WSTOPPED | WEXITED | WNOWAIT);
    meddle();
    // A stopped engine would never exit, so finish() needs this first.
    engine.signal(SIGCONT);
    return engine.finish();
  }
};

class Sweep : public Faults, public testing::WithParamInterface<std::string> {};

TEST_P(Sweep, EveryFailedCallIsReportedAndLeavesNoPartialFile) {
  const std::string original = read_text(source_);
  ASSERT_EQ(run(GetParam(), OPTIONS).status, 0);
  const std::string complete = read_text(output_);

  // The first call fails, then the second, and so on until a run ends without tripping the fault.
  // The number of calls therefore need not be known here, and the output of that last, undisturbed
  // run is compared after the loop.
  for (const Call call : {Call::READ, Call::WRITE, Call::SYNC, Call::RENAME}) {
    int nth = 1;
    for (;; ++nth) {
      SCOPED_TRACE(fmt::format("call {}, number {}", static_cast<int>(call), nth));
      remove_made_files();
      const Outcome outcome = run(GetParam(), OPTIONS, with_fault({.call = call, .nth = nth}));
      if (!fault_tripped()) break;
      EXPECT_EQ(outcome.status, 1);
      EXPECT_THAT(outcome.err, HasSubstr("Input/output error (os error 5)"));
      EXPECT_THAT(outcome.out, testing::Not(HasSubstr("generated")));
      // A failure after the last byte, such as in a sync, may leave the whole output behind but
      // not a part of it.
      EXPECT_TRUE(!exists(output_) || read_text(output_) == complete);
      EXPECT_FALSE(exists(folder_ / "out.json"));
    }
    // Even syncs come in twos: the file and its folder. A run that succeeds renames nothing; the renames of
    // one that fails are swept below.
    if (call == Call::RENAME) {
      EXPECT_EQ(nth, 1);
    } else {
      EXPECT_GT(nth, 2);
    }
    EXPECT_TRUE(read_text(output_) == complete);
  }
  EXPECT_TRUE(read_text(source_) == original);
}

TEST_P(Sweep, AFullDiskLeavesNothing) {
  EXPECT_EQ(run(GetParam(), OPTIONS, with_fault({.call = Call::WRITE, .code = ENOSPC})).err,
            "No space left on device (os error 28)\n");
  EXPECT_THAT(made_files(), IsEmpty());
}

TEST_P(Sweep, AFileThatAppearsUnderTheOutputsNameIsLeftAlone) {
  const auto put_foreign_file = [&] {
    // The engine may not have made its output yet when it is held at a read; remove() accepts a
    // missing file. Deleting and writing anew puts a different file under the same name, which the
    // engine must not take for its own.
    std::filesystem::remove(output_);
    support::write_text(output_, "someone else's");
  };
  for (const Call call : {Call::READ, Call::WRITE}) {
    EXPECT_EQ(run_meddled(GetParam(), call, 1, put_foreign_file).status, 1);
    EXPECT_THAT(made_files(), ElementsAre("out"));
    EXPECT_EQ(read_text(output_), "someone else's");
    remove_made_files();
  }
}

INSTANTIATE_TEST_SUITE_P(, Sweep, testing::Values("convert", "rewrap", "excerpt"),
                         [](const auto& info) { return info.param; });

TEST_F(Faults, ASignalKeepsThePartialOutputUnderAFreeName) {
  Words expected;
  // Files are not cleared between the runs, so the names pile up and the next run has to pick a
  // free one. Both signals end in status 130.
  for (const auto& [subcommand, signal, name] : {std::tuple("convert", SIGINT, "out.incomplete"),
                                                 {"convert", SIGTERM, "out.incomplete-1"},
                                                 {"rewrap", SIGINT, "out.incomplete-2"}}) {
    const Outcome outcome = run(subcommand, OPTIONS, with_fault({.effect = Effect::SIGNAL, .code = signal}));
    EXPECT_EQ(outcome.status, 130);
    EXPECT_EQ(outcome.err, "Cancelled; only the incomplete output was retained. Source is unchanged.\n");
    expected.push_back(name);
    EXPECT_EQ(made_files(), expected);
  }
}

TEST_F(Faults, ACancelledExcerptLeavesNothing) {
  const Outcome outcome = run("excerpt", {}, with_fault({.effect = Effect::SIGNAL, .code = SIGINT}));
  EXPECT_EQ(outcome.status, 130);
  EXPECT_EQ(outcome.err, "Cancelled\n");
  EXPECT_THAT(made_files(), IsEmpty());
}

TEST_F(Faults, AFailedConversionKeepsItsPartialOutputOnlyUnderAnotherName) {
  // Without the NRTI marker the conversion fails by itself, so the injected faults can also strike
  // while that failure is being handled.
  damage("NRTI", 0, "NRTX");
  const std::string original = read_text(source_);
  for (const Call call : {Call::READ, Call::WRITE, Call::SYNC, Call::RENAME}) {
    int nth = 1;
    for (;; ++nth) {
      SCOPED_TRACE(fmt::format("call {}, number {}", static_cast<int>(call), nth));
      remove_made_files();
      const Outcome outcome = run("convert", {}, with_fault({.call = call, .nth = nth}));
      if (!fault_tripped()) break;
      EXPECT_EQ(outcome.status, 1);
      EXPECT_THAT(outcome.err, testing::AnyOf("Expected one NRTI, found 0\n",
                                              HasSubstr("Input/output error (os error 5)")));
      const Words files = made_files();
      EXPECT_TRUE(files.empty() || files == Words{"out.incomplete"});
    }
    // The one rename there is was made to fail, and then the output was deleted.
    if (call == Call::RENAME) {
      EXPECT_EQ(nth, 2);
    }
  }
  EXPECT_TRUE(read_text(source_) == original);
}

TEST_F(Faults, ASourceThatChangesOrVanishesFailsTheRun) {
  const std::function<void()> touch = [&] {
    // A whole hour, so that the change shows whatever the resolution of the file system's
    // timestamps.
    last_write_time(source_, last_write_time(source_) - std::chrono::hours(1));
  };
  const std::function<void()> vanish = [&] { std::filesystem::remove(source_); };
  // At the first read the change is caught before reading starts; at the first write reading is
  // already under way, hence the other message. A missing source shows up as the system's own
  // error.
  const std::tuple<std::string, Call, std::function<void()>, std::string> cases[] = {
      {"convert", Call::READ, touch, "Source file changed or was replaced before reading\n"},
      {"convert", Call::WRITE, touch, "Source changed during reading\n"},
      {"convert", Call::WRITE, vanish, "No such file or directory (os error 2)\n"},
      {"excerpt", Call::WRITE, touch, "Source changed during reading\n"},
      {"rewrap", Call::WRITE, touch, "Source changed during reading\n"},
      {"rewrap", Call::WRITE, vanish, "No such file or directory (os error 2)\n"}};
  for (const auto& [subcommand, call, meddle, error] : cases) {
    // Records a fresh source, since the case before may have changed or removed it.
    SetUp();
    EXPECT_EQ(run_meddled(subcommand, call, 1, meddle).err, error);
    EXPECT_FALSE(exists(output_));
  }
}

}  // namespace
}  // namespace vl
