// Test renders for the compare window.
#include "backend_fixture.h"
#include "jobs/temporary_files.h"
#include "support/process.h"

namespace velmora {
namespace {

using support::waitUntil;
using testing::HasSubstr;

class TestRendering : public BackendTest {
 protected:
  // A failed assertion leaves this helper but not the test that called it, so the checks after it
  // still run.
  void waitFor(int row, TestState wanted) {
    ASSERT_TRUE(waitUntil([&] { return clip(row).test.state == wanted; }));
  }
  static Names testFiles() { return support::files_in(testDir().toStdString()); }
};

TEST_F(TestRendering, AFrameIsTestedWithOtherSettingsThanTheClips) {
  film({"A.NEV"}, {.frames = 20, .distinct_frames = 2});
  add(card);
  // The second request follows at once and takes the place of this one, whose frame lies before
  // the start of the clip. One file is left at the end.
  send("test_frame", {{"id", clip(0).id}, {"frame", -5}});
  send("test_frame",
       {{"id", clip(0).id}, {"frame", 12.7}, {"profile", "max"}, {"format", "r3d"}, {"resolution", "8k"}});
  waitFor(0, TestState::Ready);

  const TestRender test = clip(0).test;
  // The fraction is dropped, so 12.7 becomes 12. The render has five frames and begins at 10,
  // which puts frame 12 in its middle.
  EXPECT_EQ(test.frame, 12);
  EXPECT_EQ(test.start, 10);
  EXPECT_EQ(test.key, "max+r3d");
  EXPECT_EQ(clip(0).profile, "detail");
  EXPECT_THAT(support::run_engine({"inspect", test.output->toStdString()}).out,
              testing::ContainsRegex("NR3D.*\"frames\":5,"));
  EXPECT_EQ(testFiles().size(), 1u);
  EXPECT_THAT(outputs(), testing::IsEmpty());

  // A render whose file has vanished counts as none, without any action being sent.
  QFile::remove(*test.output);
  EXPECT_EQ(clip(0).test.state, TestState::None);
}

TEST_F(TestRendering, TheQueueGoesOnPastRemovedSkippedAndFailedClips) {
  filmAndAdd({"A.NEV", "B.NEV", "C.NEV", "D.NEV"});
  hangNextJob();
  send("test_all");
  hungJob();
  EXPECT_EQ(clip(3).test.state, TestState::Queued);
  send("profile", {{"profile", "original"}, {"ids", QStringList{clip(1).id}}});
  support::write_text(card / "C.NEV", "no longer a movie");

  // Removing A ends its hanging render and moves the others up a row: B is now 0, C is 1 and D is
  // 2. B is skipped for its level, C fails on its damaged file, and D must still be reached.
  send("remove", {{"ids", QStringList{clip(0).id}}});
  waitFor(2, TestState::Ready);
  EXPECT_EQ(clip(0).test.state, TestState::None);
  EXPECT_THAT(clip(1).test.note->toStdString(), HasSubstr("The test render didn’t work: "));
  EXPECT_EQ(clip(2).test.frame, 3);
  EXPECT_EQ(testFiles().size(), 1u);

  send("test_all");
  // This is checked without waiting; a render that had been started anew would not be ready yet.
  EXPECT_EQ(clip(2).test.state, TestState::Ready) << "a usable test is not made again";
}

TEST_F(TestRendering, TestingACopyLeavesItsParentsRender) {
  filmAndAdd({"A.NEV"});
  send("test_all");
  waitFor(0, TestState::Ready);
  send("compare", {{"id", clip(0).id}});
  // After compare the first row has no render of its own. Testing it must add a second file
  // instead of replacing the one made before.
  EXPECT_EQ(clip(0).test, TestRender());
  send("test_frame", {{"id", clip(0).id}});
  waitFor(0, TestState::Ready);
  EXPECT_EQ(testFiles().size(), 2u);

  // Test renders don't outlive the backend: closing it empties their folder.
  backend->close();
  EXPECT_THAT(testFiles(), testing::IsEmpty());
}

}  // namespace
}  // namespace velmora
