/*
 * Copies real files from a made-up card into a temporary folder, then checks both the report and
 * what lies in the destination. Each test starts from a request that fits the card and alters the
 * files, the request or the outcome of a system call. An armed fault picks a call by its kind,
 * folder and number, and makes it fail, corrupt data or raise a signal. The signal's handler runs
 * `midway`, which lets a test act at an exact point inside a copy.
 */
#include <csignal>

#include "app/support/qt.h"
#include "intake/batch_copier.h"
#include "intake/checked_copy.h"
#include "platform/file.h"
#include "support/faults.h"
#include "support/files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using support::Call;
using support::Effect;
using support::files_in;
using support::qpath;
using support::read_text;
using support::write_text;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// What a test does in the middle of a copy, from the signal that the fault raises.
std::function<void()> midway;

class Copies : public testing::Test {
 protected:
  // The clip must exist before its key is taken. The key stands for the clip as it was when added
  // to the batch, so altering the file later makes the request out of date.
  Copies() {
    write_text(clip, footage);
    write_text(card / "DCIM/notes.txt", "notes");
    const FileKey key = *fileKey(qpath(clip));
    request = {qpath(out), {{qpath(clip), "DCIM", key.size, key.mtimeNs}}, {qpath(card)}, true, true};
    // std::signal takes a plain function, so the handler cannot capture the test and goes through
    // the global `midway`. That must be set before a fault raises the signal, as calling an empty
    // std::function throws.
    std::signal(SIGUSR1, [](int) { midway(); });
  }

  CopyReport copy() { return copyBatch(request, cancelled); }

  static void expectIncomplete(const CopyReport& report, const char* named) {
    EXPECT_THAT(report.error.toStdString(), HasSubstr(named));
    EXPECT_THAT(report.message.toStdString(), testing::StartsWith("Copied only"));
  }

  const support::TempDir folder;
  const fs::path card = folder / "card", out = folder / "out", clip = card / "DCIM/A001.NEV";
  const fs::path backup = out / "Original RAW/DCIM/A001.NEV";
  const std::string footage = std::string(5'000'000, 'x') + "the end";  // more than one block
  CopyRequest request;
  CancelFlag cancelled = false;
};

TEST_F(Copies, KeepFoldersAndTimesAndLeaveNothingOfTheCardBehind) {
  write_text(card / "DCIM/unreadable.NEV", "a clip that is not in the queue");
  write_text(card / ".hidden", "");
  // The same clip twice in the request must be copied and counted once.
  request.originals << request.originals;

  const CopyReport report = copy();
  EXPECT_EQ(report.message, "Copied 1 original to “Original RAW” and 3 other files. Every copy was checked.");
  EXPECT_EQ(report.error, "");
  EXPECT_THAT(files_in(out),
              ElementsAre(".hidden", "DCIM/notes.txt", "DCIM/unreadable.NEV", "Original RAW/DCIM/A001.NEV"));
  EXPECT_TRUE(read_text(backup) == footage);
  EXPECT_EQ(fs::last_write_time(backup), fs::last_write_time(clip));
}

TEST_F(Copies, PartsLeftByCopiesCutShortGoButNotThoseOfCopiesUnderWay) {
  const fs::path left = out / "Original RAW/DCIM/velmora-copy-left.incomplete";
  const fs::path underWay = out / "Original RAW/DCIM/velmora-copy-under-way.incomplete";
  write_text(left, "half");
  write_text(underWay, "half");
  // This lock plays the part of another copy at work. It ends with `held`, which must therefore
  // outlast the copy below.
  File held = File::open(qpath(underWay));
  ASSERT_TRUE(held.tryLock());

  EXPECT_EQ(copy().error, "");
  EXPECT_THAT(files_in(out), ElementsAre("DCIM/notes.txt", "Original RAW/DCIM/A001.NEV",
                                         "Original RAW/DCIM/velmora-copy-under-way.incomplete"));
}

// Where the drive cannot lock files (a network mount without its lock service), or a lock fails only once,
// the copies are made unlocked and leave no partial file. A sweep cannot lock one there either, and leaves
// it: it may be a copy's under way.
TEST_F(Copies, WhereFilesCannotBeLockedCopiesAreMadeAndLeaveNoPartialFile) {
  const fs::path underWay = out / "Original RAW/DCIM/velmora-copy-under-way.incomplete";
  for (const bool always : {true, false}) {
    // Each round hits a later lock, until the copy ends without reaching that number. `held` is
    // locked before the fault is armed, and the fault is disarmed before the checks, so neither
    // uses up a number.
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(testing::Message() << (always ? "every lock from number " : "lock number ") << nth);
      fs::remove_all(out);
      write_text(underWay, "half");
      File held = File::open(qpath(underWay));
      ASSERT_TRUE(held.tryLock());
      std::optional<support::ArmedFault> armed(
          std::in_place,
          support::Fault{.folder = out, .call = Call::LOCK, .nth = nth, .code = ENOLCK, .onward = always});
      const CopyReport report = copy();
      const bool tripped = armed->tripped();
      armed.reset();

      EXPECT_EQ(report.error, "");
      EXPECT_THAT(files_in(out), ElementsAre("DCIM/notes.txt", "Original RAW/DCIM/A001.NEV",
                                             "Original RAW/DCIM/velmora-copy-under-way.incomplete"));
      EXPECT_TRUE(read_text(backup) == footage);
      if (!tripped) break;
    }
  }
}

// Another process sweeps the folder just as a partial file is made, before its copy has locked it: the sweep
// has ended, or it still holds the lock of the file that it has removed.
TEST_F(Copies, ASweepBetweenTheMakingOfAPartialFileAndItsLockCostsNoCopy) {
  // Without the other files, the partial file is the only one in the destination when the sweep
  // runs, so `at(0)` finds it.
  request.copyOthers = false;
  // Declared outside the sweep so that the lock on the removed file is still held when the copy
  // goes on.
  std::optional<File> held;
  const std::function<void()> sweeps[] = {
      [&] { removeAbandonedCopies(qpath(backup.parent_path())); },
      [&] {
        const fs::path partial = out / files_in(out).at(0);
        held.emplace(File::open(qpath(partial)));
        ASSERT_TRUE(held->tryLock());
        fs::remove(partial);
      },
  };
  for (const std::function<void()>& sweep : sweeps) {
    fs::remove_all(out);
    midway = sweep;
    const support::ArmedFault armed({out, Call::LOCK, 1, Effect::SIGNAL, SIGUSR1});
    EXPECT_EQ(copy().error, "");
    EXPECT_TRUE(armed.tripped());
    EXPECT_THAT(files_in(out), ElementsAre("Original RAW/DCIM/A001.NEV"));
    EXPECT_TRUE(read_text(backup) == footage);
  }
}

TEST_F(Copies, ASweepRemovesAPartialFileOnlyWhileItHasTheNameThatWasSwept) {
  const fs::path partial = out / "velmora-copy-left.incomplete";
  write_text(partial, "left");
  // Between the sweep's opening of the file and its lock, the name comes to be another copy's.
  midway = [&] {
    fs::remove(partial);
    write_text(partial, "under way");
  };
  {
    // The sweep ends up with a lock on the old file, which has lost its name. Removing by name
    // would now destroy the newer file, so that has to stay. The scope disarms the fault before
    // the second sweep, which finds the file unlocked and removes it.
    const support::ArmedFault armed({out, Call::LOCK, 1, Effect::SIGNAL, SIGUSR1});
    removeAbandonedCopies(qpath(out));
    EXPECT_TRUE(armed.tripped());
  }
  EXPECT_EQ(read_text(partial), "under way");
  removeAbandonedCopies(qpath(out));
  EXPECT_FALSE(fs::exists(partial));
}

TEST_F(Copies, NeverReplaceAFileNorTakeALinkForACopy) {
  // As long as the card's “notes”, so only the contents tell the two apart. The link below even
  // reads the same as the clip, but it would be worthless once the card is erased.
  write_text(out / "DCIM/notes.txt", "NOTES");
  fs::create_directories(backup.parent_path());
  fs::create_symlink(clip, backup);

  // The second run must recognise the “_02” copies of the first and not add a third set.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(copy().error, "");
    EXPECT_THAT(files_in(out), ElementsAre("DCIM/notes.txt", "DCIM/notes_02.txt",
                                           "Original RAW/DCIM/A001.NEV", "Original RAW/DCIM/A001_02.NEV"));
  }
  EXPECT_EQ(read_text(out / "DCIM/notes.txt"), "NOTES");
}

TEST_F(Copies, OddNamesAreCopiedOrNamed) {
  // In the order in which files_in lists them. A name of 255 bytes is the longest that common file
  // systems take, so a partial file could not be named by adding to it.
  const std::vector<std::string> names = {"--report", ":colon", "line\nfeed\t", std::string(255, 'x')};
  for (const std::string& name : names) write_text(card / "odd" / name, name);
  // The byte E9 alone is not valid UTF-8, so this file is reported and left out, while the four
  // others are still copied.
  write_text(card / "odd/caf\xE9.wav", "not UTF-8");
  expectIncomplete(copy(), ".wav: The name isn’t valid UTF-8");
  EXPECT_EQ(files_in(out / "odd"), names);
}

TEST_F(Copies, ABackupAloneNamesTheClipsThatItLeavesOnTheCard) {
  request.copyOthers = false;
  write_text(card / ".Trashes/old.NEV", "thrown away");
  write_text(folder / "cleared/B001.NEV", "in a folder that the batch no longer uses");
  // Neither the trash nor a folder without any of the batch's originals makes the backup
  // incomplete. A clip lying beside one of the batch does, as the second copy shows.
  request.roots << qpath(folder / "cleared");
  EXPECT_EQ(copy().error, "");
  write_text(card / "DCIM/cut short.NEV", "a clip that could not be added");
  expectIncomplete(copy(), "DCIM/cut short.NEV: Not in this batch");
}

TEST_F(Copies, AnEmptyMountPointIsNotACardWithoutOtherFiles) {
  // With the raw backup off, the clip that goes with the folder cannot cause the error, so it must
  // come from the empty card itself.
  request.backupRaw = false;
  fs::remove_all(card / "DCIM");
  expectIncomplete(copy(), "card: ");
}

TEST_F(Copies, CopiesInsideTheAddedFolderAreNoReasonToEraseIt) {
  for (const fs::path& destination : {card / "new", card}) {
    request.destination = qpath(destination);
    EXPECT_THAT(copy().message.toStdString(), HasSubstr("lies in “card”: don’t erase"));
  }
}

TEST_F(Copies, EveryFailedCallIsReportedAndLeavesNoPartialFile) {
  request.copyOthers = false;
  const support::Fault faults[] = {{.call = Call::READ},
                                   {.call = Call::WRITE, .code = ENOSPC},
                                   {.call = Call::WRITE, .effect = Effect::CORRUPT},
                                   {.call = Call::SYNC},
                                   {.call = Call::RENAME}};
  for (support::Fault fault : faults) {
    fault.folder = folder.path();
    for (;; ++fault.nth) {
      SCOPED_TRACE(testing::Message() << "call " << int(fault.call) << ", number " << fault.nth);
      fs::remove_all(out);
      fs::create_directory(out);
      std::optional<support::ArmedFault> armed(fault);
      const CopyReport report = copy();
      const bool tripped = armed->tripped();
      armed.reset();

      EXPECT_TRUE(read_text(clip) == footage);
      for (const std::string& file : files_in(out)) {
        // A call that fails after the renaming may leave the backup in place, but then it must be
        // whole. Nothing else may remain.
        EXPECT_TRUE(out / file == backup && read_text(backup) == footage);
      }
      // The round in which the fault is not reached is a normal copy, so the backup must exist
      // after the loop. A number above 1 then proves that the fault struck at least once.
      if (!tripped) break;
      expectIncomplete(report, "DCIM/A001.NEV");
    }
    EXPECT_GT(fault.nth, 1);
    EXPECT_TRUE(fs::exists(backup));
  }
}

TEST_F(Copies, ASourceThatChangesOrVanishesMidwayIsNotCalledCopied) {
  request.copyOthers = false;
  const std::pair<std::function<void()>, const char*> mishaps[] = {
      {[&] { fs::last_write_time(clip, fs::last_write_time(clip) - std::chrono::hours(1)); },
       "changed while"},
      {[] {}, "changed since it was added"},
  };
  // The order matters: the first mishap sets the clip's time back an hour during the copy. The
  // second does nothing itself, because that time no longer fits the request.
  for (const auto& [mishap, reason] : mishaps) {
    midway = mishap;
    const support::ArmedFault armed({out, Call::WRITE, 1, Effect::SIGNAL, SIGUSR1});
    expectIncomplete(copy(), reason);
  }

  // The request takes over the clip's present time, or the copy would end with “changed since it
  // was added” again instead of noticing that the clip vanished.
  request.originals[0].mtimeNs = fileKey(qpath(clip))->mtimeNs;
  midway = [&] { fs::remove(clip); };
  const support::ArmedFault armed({out, Call::WRITE, 1, Effect::SIGNAL, SIGUSR1});
  expectIncomplete(copy(), "disappeared");
  EXPECT_THAT(files_in(out), IsEmpty());
}

TEST_F(Copies, CancellingNamesWhatWasNotCopied) {
  // Set at the first write, so the clip is cut short and the notes are not copied either. Both are
  // named under one reason.
  midway = [&] { cancelled = true; };
  const support::ArmedFault armed({out, Call::WRITE, 1, Effect::SIGNAL, SIGUSR1});
  expectIncomplete(copy(), "DCIM/A001.NEV, DCIM/notes.txt: Stopped");
  EXPECT_THAT(files_in(out), IsEmpty());
}

}  // namespace
}  // namespace velmora
