#include <optional>

#include "app/support/qt.h"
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

TEST(InstanceLock, RefusesASecondHolderAndIsNotKeptByAChild) {
  const support::TempDir state;
  const QString file = qpath(state / "owner.lock");
  std::optional<InstanceLock> first(file);
  EXPECT_EQ(error_of([&] { InstanceLock second(file); }), "Velmora is already open");

  support::Process child({"cat"});
  child.write("running\n");
  ASSERT_EQ(child.read_line(), "running");
  first.reset();
  EXPECT_NO_THROW(InstanceLock{file});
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
