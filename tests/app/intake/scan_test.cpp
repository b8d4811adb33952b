/*
 * Tests how clips are found: in folders the user adds, in watch folders and on camera cards. The
 * Scan fixture starts a scan, waits until the scanner is idle and looks at the results its
 * finished signal delivered, in order. Watch folder scans are given their time as an argument, so
 * ten seconds of waiting pass without any sleep. The card watcher is given a made-up list of
 * volumes, which lets a test connect and remove a card.
 */
#include <fstream>

#include "app/support/qt.h"
#include "camera/clip.h"
#include "intake/card_watcher.h"
#include "intake/scanner.h"
#include "model/catalogues.h"
#include "support/files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using support::qpath;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

class Scan : public testing::Test {
 protected:
  Scan() {
    QObject::connect(&scanner, &Scanner::finished, [this](const ScanResult& result) { results << result; });
  }

  // Waits for queued scans too. If nothing was delivered, value() gives an empty result instead of
  // reading outside the list.
  ScanResult lastResult() {
    EXPECT_TRUE(support::waitUntil([&] { return !scanner.scanning(); }));
    return results.value(results.size() - 1);
  }

  // The time is the test's own clock and has to grow from call to call. The second list names the
  // output folder, which lies inside the watched one.
  ScanResult watchAt(std::chrono::seconds time) {
    scanner.scanWatchFolders({qpath(folder / "in")}, {qpath(folder / "in/out")}, WatchTracker::Time(time));
    return lastResult();
  }

  // Writes a clip as "subdir|file name", so a clip at the top of its folder starts with a bare
  // "|".
  static QStringList namesIn(const ScanResult& result) {
    QStringList names;
    for (const FoundClip& clip : result.clips) names << clip.subdir + '|' + clip.source.section('/', -1);
    return names;
  }

  support::TempDir folder;
  Scanner scanner;
  QList<ScanResult> results;
};

TEST_F(Scan, FindsEachClipOnceAndReportsWhatItCannotRead) {
  camera::write_clip(folder / "card/A001.NEV");
  camera::write_clip(folder / "card/day 2/b002.r3d",
                     {.type = camera::FileType::R3d, .frames = 4, .rate = {50, 1}});
  support::write_text(folder / "card/broken.NEV", "This is no movie at all.");
  support::write_text(folder / "card/._A001.NEV", "a companion file");
  support::write_text(folder / "card/notes.txt", "");
  // The link leads back to a folder above it. A walk that followed it would meet the same clips
  // again and again.
  fs::create_directory_symlink(folder / "card", folder / "card/day 2/loop");

  // A001.NEV is named twice, through its folder and by itself, but must be found once. Neither it
  // nor the missing folder becomes a root.
  scanner.add("tab", {qpath(folder / "card"), qpath(folder / "card/A001.NEV"), qpath(folder / "gone")});
  const ScanResult result = lastResult();

  ASSERT_THAT(namesIn(result), ElementsAre("|A001.NEV", "day 2|b002.r3d"));
  const FoundClip& clip = result.clips[1];
  EXPECT_EQ(std::tuple(clip.codec, clip.width, clip.height, clip.frames, clip.fps, clip.duration),
            std::tuple("NR3D", 256, 144, 4, 50.0, 0.08));
  EXPECT_EQ(clip.bytes, fs::file_size(folder / "card/day 2/b002.r3d"));
  EXPECT_TRUE(result.error.contains("broken.NEV: This ")) << result.error.toStdString();
  // weakly_canonical also works for a path that doesn't exist, where canonical would throw.
  EXPECT_TRUE(result.error.contains(qpath(fs::weakly_canonical(folder / "gone")) +
                                    ": This file or folder doesn’t exist."))
      << result.error.toStdString();
  EXPECT_FALSE(result.error.contains("._"));
  EXPECT_EQ(result.roots, QStringList{qpath(fs::canonical(folder / "card"))});
}

TEST_F(Scan, WaitingScansKeepTheirTabAndTooManyClipsAreRefusedWhole) {
  const fs::path clip = camera::write_clip(folder / "many/A.NEV");
  // Together with A.NEV the folder holds one file more than MOST_CLIPS. The files can stay empty
  // because the limit is reached by counting.
  for (int i = 0; i < Scanner::MOST_CLIPS; ++i) std::ofstream(folder / "many" / (std::to_string(i) + ".nev"));

  scanner.add("first", {qpath(folder / "many")});
  scanner.add("second", {qpath(clip)});
  // Asked for while other scans are under way, the watch scan is dropped and not queued: only two
  // results arrive.
  scanner.scanWatchFolders({qpath(folder.path())}, {});
  EXPECT_EQ(lastResult().clips.size(), 1);

  ASSERT_THAT(results, ElementsAre(Field(&ScanResult::tabId, "first"), Field(&ScanResult::tabId, "second")));
  EXPECT_THAT(results[0].clips, IsEmpty());
  EXPECT_TRUE(results[0].error.contains("10,000"));
}

TEST_F(Scan, WatchFolderTakesAFileOnceItHasBeenStillForTenSeconds) {
  camera::write_clip(folder / "in/A001.NEV", {.frames = 2});
  EXPECT_EQ(watchAt(0s).watchSettling, 1);
  // The file changes, so its ten seconds start again when the scan at 10 s notices it. At 19 s it
  // has been still for nine seconds, at 20 s for ten.
  camera::write_clip(folder / "in/A001.NEV", {.frames = 4});
  EXPECT_THAT(watchAt(10s).clips, IsEmpty());
  EXPECT_THAT(watchAt(19s).clips, IsEmpty());

  const ScanResult taken = watchAt(20s);
  EXPECT_THAT(taken.clips, ElementsAre(Field(&FoundClip::frames, 4)));
  EXPECT_EQ(std::pair(taken.watchKnown, taken.watchSettling), std::pair(1, 0));

  // The drive goes, and comes back with one more clip.
  fs::rename(folder / "in", folder / "away");
  // A missing watch folder is no error, and what was taken from it stays known. After its return
  // only A002 is new: first seen at 40 s, taken at 50 s.
  EXPECT_EQ(watchAt(30s).error, "");
  camera::write_clip(folder / "away/A002.NEV");
  fs::rename(folder / "away", folder / "in");
  EXPECT_THAT(watchAt(40s).clips, IsEmpty());
  EXPECT_THAT(namesIn(watchAt(50s)), ElementsAre("|A002.NEV"));
}

TEST_F(Scan, WatchFolderNeverTakesOurOwnOutputs) {
  for (const char* name :
       {"A001.NEV", "A001_VL-MQ_02.NEV", "out/A001.NEV", "earlier/Original RAW/A001.NEV"}) {
    camera::write_clip(folder / "in" / name, {.frames = 1});
  }
  // This subfolder marks "earlier" as a place where outputs were written, though it isn't in the
  // list of output folders.
  fs::create_directory(folder / "in/earlier" / RESERVATION_FOLDER.toStdString());
  watchAt(0s);
  // Ten seconds after the first look every file has settled, so those that are absent were left
  // out and aren't just waiting.
  EXPECT_THAT(namesIn(watchAt(10s)), ElementsAre("|A001.NEV"));
}

TEST(ClipIdentity, FollowsTheContentAndNotTheName) {
  const support::TempDir folder;
  const auto identityOf = [&](const char* name, const std::string& content) {
    support::write_text(folder / name, content);
    return clipIdentity(File::open(qpath(folder / name)));
  };
  const std::string take(3'000'000, 'x');
  const QString identity = identityOf("a", take);
  EXPECT_EQ(identityOf("renamed", take), identity);
  EXPECT_NE(identityOf("longer", take + 'x'), identity);
  // The first byte, one well inside and the last byte: a change in any of these places must give
  // another identity.
  for (const std::size_t place : {0, 1'000'000, 2'999'999}) {
    EXPECT_NE(identityOf("other", std::string(take).replace(place, 1, "y")), identity) << place;
  }
}

TEST(CardWatcher, OffersAVolumeWithRawClipsInDcimOncePerConnection) {
  const support::TempDir media;
  support::write_text(media / "stills/DCIM/100/DSC_0001.JPG", "");
  support::write_text(media / "drive/footage/A001.NEV", "");
  support::write_text(media / "card/DCIM/100/A001.NEV", "");
  std::atomic<bool> connected = true;
  std::atomic<int> looks = 0;
  CardWatcher watcher([&] {
    // The card comes last, so first(2) takes away just the card. The other two volumes each miss
    // one condition: "stills" has no raw clip, "drive" has no DCIM folder.
    const QStringList volumes = {qpath(media / "stills"), qpath(media / "drive"), qpath(media / "card")};
    const auto mounted = volumes.first(connected ? 3 : 2);
    ++looks;
    return mounted;
  });
  // A look starts only when the one before has been taken in, and that one may be from before the change.
  const auto cardAfterLooking = [&] {
    // With 5 looks so far, the 6th may still show the old state. The 7th begins after the change,
    // and the 8th can begin only once the 7th has been taken in.
    const int enough = looks + 3;
    EXPECT_TRUE(support::waitUntil([&] { return watcher.look(), looks >= enough; }));
    return watcher.card();
  };

  EXPECT_EQ(cardAfterLooking(), qpath(media / "card"));
  // A dismissed card stays hidden while it is connected. It is offered again only after a look
  // that didn't find it.
  watcher.dismiss();
  EXPECT_EQ(cardAfterLooking(), "");
  connected = false;
  EXPECT_EQ(cardAfterLooking(), "");
  connected = true;
  EXPECT_EQ(cardAfterLooking(), qpath(media / "card"));
}

}  // namespace
}  // namespace velmora
