/*
 * Checks that the two purges delete only leftovers, first among files with similar names and then
 * with links that lead to other folders. Both work on the real paths from temporaryRoot and
 * testDir, so the fixture clears the root after each test.
 */
#include "jobs/temporary_files.h"

#include "app/support/qt.h"
#include "platform/locations.h"
#include "support/files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using support::files_in;
using support::write_text;
using testing::ElementsAre;

class TemporaryFiles : public testing::Test {
 protected:
  ~TemporaryFiles() override { fs::remove_all(root); }

  fs::path root = temporaryRoot().toStdString();
  fs::path tests = testDir().toStdString();
};

TEST_F(TemporaryFiles, APurgeTakesOnlyWhatItShould) {
  for (const char* name : {"a-1.NEV", "a-1.json", ".a-1.NEV.vl-excerpt.mov", "ab-1.NEV"}) {
    write_text(tests / name, "x");
  }
  // The id has to match up to the dash: "a" takes a-1 and the hidden .a-1, but not ab-1.
  purgeTests({"a"});
  EXPECT_THAT(files_in(tests), ElementsAre("ab-1.NEV"));

  for (const char* name :
       {"VelmoraCompare/1.bmp", "VelmoraPlayer-busy/1.bmp", "VelmoraTests/old", "VelmoraTests/other/x"}) {
    write_text(root / name, "x");
  }
  fs::create_directory(root / "VelmoraPlayer-empty");
  purgeTemporaryFiles();
  EXPECT_THAT(files_in(root), ElementsAre("VelmoraPlayer-busy/1.bmp", "VelmoraTests/other/x"));
  // files_in lists files only, so the empty folder needs a check of its own.
  EXPECT_FALSE(fs::exists(root / "VelmoraPlayer-empty"));
}

TEST_F(TemporaryFiles, APlantedLinkDoesNotTurnThePurgeOnFootage) {
  const support::TempDir footage;
  write_text(footage / "a-1.NEV", "x");
  // If the parent of the tests folder is the link, the purge would arrive here.
  write_text(footage / tests.filename() / "a-1.NEV", "x");
  // The parent comes before the tests folder, as creating that one's parents could leave a real
  // folder where the link must go.
  for (const fs::path& link : {root / "VelmoraCompare", tests.parent_path(), tests, tests / "a-link"}) {
    fs::create_directories(link.parent_path());
    fs::create_directory_symlink(footage.path(), link);
    purgeTests({"a"});
    purgeTemporaryFiles();
    EXPECT_EQ(files_in(footage.path()).size(), 2u) << link;
    fs::remove(link);
  }
}

}  // namespace
}  // namespace velmora
