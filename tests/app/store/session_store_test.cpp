/*
 * Stored rows and session objects are checked against each other through a real SQLite file in a
 * temporary folder. The tests seed raw JSON rows or history rows with Store, let SessionStore read
 * them, and compare the result, or save a session and read the file again. What was written counts
 * only once it is on disk, so the tests close a store, or ask its save to wait, before a second
 * one reads the same path.
 */
#include "store/session_store.h"

#include <SQLiteCpp/Database.h>

#include "app/support/qt.h"
#include "store/json_values.h"
#include "support/files.h"

namespace velmora {
namespace {

// Both helpers open a Store of their own for each call, so what they exchange has passed through
// the file. `folder` must be declared before `path`, whose initializer uses it.
class SessionStoreTest : public testing::Test {
 protected:
  void seed(const Store::Values& values) { Store(path).save(values, {}); }
  Json stored(const std::string& key) { return parseJson(Store(path).load(key)); }

  support::TempDir folder;
  QString path = support::qpath(folder / "session.sqlite");
};

TEST_F(SessionStoreTest, ASaveKeepsEveryStoredKeyAndValue) {
  // Besides the known keys, the tab holds "colour" and the clip "rating", which must survive a
  // round trip. The value of mtime_ns is beyond 2^53, so reading it as a double would change its
  // last digits.
  Json tabs = parseJson(R"([{
    "id": "t", "name": "Día 1", "profile": "max", "destination": "/out", "resolution": "uhd", "format": "r3d",
    "fit": "custom", "fit_bytes": 750000000000, "proxy": true, "copy_others": true, "backup_raw": true,
    "roots": ["/card"], "copy_state": "done", "watch": true, "colour": {"of": ["a newer version"]},
    "items": [{
      "id": "c", "source": "/card/A.NEV", "identity": "ab", "bytes": 5, "mtime_ns": 1798305012345678901,
      "subdir": "Day1", "origin": "watch", "codec": "NRAW", "width": 6048, "height": 3402, "frames": 100,
      "duration": 4.0, "fps": 25.0, "profile": "small", "resolution": "hd", "format": "nev", "fit": true,
      "selected": true, "status": "cancelled", "progress": 0.5, "elapsed": 1.5, "note": "n", "output": "/out/o",
      "output_bytes": 3, "saving": 40.5, "report": "/r", "live_bytes": 2, "fps_now": 30.5, "resized": false,
      "verification": "full", "proxy_of": "", "ratios": {"fine": 0.7}, "fixed": {"fine": 0.6},
      "targets": {"fine": 1.5}, "fourk": {"fine": 0.3}, "mbps": {}, "guarded": {"fine": 0.8},
      "guard_steps": {"fine": 2}, "normal_source": false, "probe_failed": true, "fixed_tried": true,
      "guard_tried": true, "thumb": "/t", "thumb_log": "nlog", "thumb_failed": true, "test_state": "failed",
      "test_frame": 9, "test_start": 7, "test_output": "/x", "test_note": "", "test_key": "k",
      "test_profile": "fine", "test_format": "same", "test_resolution": "uhd", "rating": 5}]}])");
  seed({{"tabs", tabs.dump()}});
  {
    // The block closes the store before the file is read again, because a save without `true` need
    // not be on disk at once.
    SessionStore store(path);
    SessionData session = store.saved();
    EXPECT_EQ(session.tabs.at(0).unknownKeys, R"({"colour":{"of":["a newer version"]}})");
    EXPECT_EQ(session.tabs[0].items.at(0)->unknownKeys, R"({"rating":5})");
    session.tabs[0].name = "Renamed";
    store.save(session);
  }
  // The same rename in the expected JSON makes the comparison cover everything else: the name may
  // differ from the seed, and nothing more.
  tabs[0]["name"] = "Renamed";
  EXPECT_EQ(stored("tabs").dump(), tabs.dump());
}

TEST_F(SessionStoreTest, WhatIsMistypedOrNotJsonCountsAsAbsent) {
  // The 7 is no tab and is dropped, so one tab remains. In its clip, "verifying" is read as
  // Encoding and 3.9 frames as 3, while the text "12" leaves the bytes at their default.
  seed({{"tabs", R"([7, {"name": 3, "resolution": "8k", "proxy": "yes",
                         "items": [{"status": "verifying", "frames": 3.9, "bytes": "12", "ratios": [1]}]}])"},
        {"keep_folders", "0"},
        {"keep_names", "true"},
        {"watches", "[\"/a\", 1]"},
        {"sessions", "{broken"}});
  const SessionStore store(path);
  const SessionData& session = store.saved();

  ASSERT_EQ(session.tabs.size(), 1u);
  const TabRecord& tab = session.tabs[0];
  // The seed has no ids, so the expected record borrows the one it was given. The items are
  // borrowed too, and the clip is compared on its own below.
  EXPECT_EQ(tab, (TabRecord{.id = tab.id, .items = tab.items}));
  const ClipItem& clip = *tab.items.at(0);
  EXPECT_EQ(clip, (ClipItem{.status = ClipStatus::Encoding, .frames = 3, .id = clip.id}));
  EXPECT_EQ(session.settings, Settings{.keepNames = true});
  EXPECT_TRUE(session.savedQueues.isEmpty());
}

TEST_F(SessionStoreTest, ALargeSessionIsWholeOnDiskOnceTheStoreHasClosedOrWasToldToWait) {
  SessionData session{.tabs = {TabRecord{.id = "t"}}};
  ClipList& clips = session.tabs[0].items;
  for (int i = 0; i < 2000; ++i) clips << makeClip({.id = QString::number(i)});
  {
    SessionStore store(path);
    for (int i = 0; i < 20; ++i) {
      // Each round changes another clip, so a save that skipped any of these edits would show in
      // the final comparison.
      editClip(clips[i], [&](ClipItem& clip) { clip.frames = i + 1; });
      store.save(session);
    }
    // A finished clip cannot wait for the next moment: a crash may come first.
    editClip(clips.last(), [](ClipItem& clip) { clip.status = ClipStatus::Done; });
    store.save(session, true);
    // The first store is still open here, so a second one can see the finished clip only if the
    // save had reached the file.
    EXPECT_EQ(SessionStore(path).saved().tabs.at(0).items.last()->status, ClipStatus::Done);
  }
  const SessionStore reopened(path);
  EXPECT_TRUE(std::ranges::equal(reopened.saved().tabs.at(0).items, clips,
                                 [](auto& a, auto& b) { return *a == *b; }));
}

TEST_F(SessionStoreTest, HistoryCountsOnlyForThisEngineAndAnUntouchedOutput) {
  const QString output = support::qpath(folder / "out.NEV");
  support::write_text(folder / "out.NEV", "12345");
  // The file holds five bytes, so the size 6 of "b" does not match it. "a" has two rows, and the
  // one whose output is missing must not hide the other.
  Store(path).save({}, {{"a", "detail", "/gone", 5},
                        {"a", "detail", output, 5},
                        {"old", "detail", output, 5},
                        {"b", "detail", output, 6}});
  // The rows given to save() carry no revision, so SQL changes it afterwards. The temporary
  // connection closes at the end of the statement, before the store opens.
  SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE)
      .exec("UPDATE history SET revision='v1' WHERE identity='old'");

  const SessionStore store(path);
  EXPECT_EQ(store.history().find("a", "detail").value().output, output);
  EXPECT_FALSE(store.history().find("a", "detail@uhd"));
  EXPECT_FALSE(store.history().find("old", "detail"));
  EXPECT_FALSE(store.history().find("b", "detail"));
}

}  // namespace
}  // namespace velmora
