// What the looks remember between runs: installed LUTs, per-clip looks and adjustments.
#include <sys/resource.h>

#include <QSettings>
#include <csignal>

#include "app/support/pictures.h"
#include "looks/looks.h"

namespace velmora {
namespace {

using namespace support;
using namespace testing;

// Tests change the stores, call restart() and look again, so what they find afterwards has come
// back from the state folder or the settings file.
class Stores : public Test {
 protected:
  Stores() { restart(); }

  // The order matters: the looks were given a reference to the settings, so they go before emplace
  // destroys those. The old QSettings writes out its pending changes as it is destroyed, before
  // the new one opens the same file.
  void restart() {
    looks.reset();
    settings.emplace(qpath(folder / "settings.ini"), QSettings::IniFormat);
    looks.emplace(qpath(folder / "state"), *settings);
  }

  std::optional<QString> install(const char* name, const std::string& cube, CameraLog log = CameraLog::NLog) {
    return looks->luts.install(writeCube(folder / name, cube), log);
  }

  // A flat cube turns white into its one colour, so red or green tells which LUT is in force. The
  // built-in conversion leaves white as it is.
  QColor viewed(CameraLog log = CameraLog::NLog) const {
    return looks->luts.viewing(log).apply(flatPicture(Qt::white)).pixelColor(0, 0);
  }

  support::TempDir folder;
  std::optional<QSettings> settings;
  std::optional<Looks> looks;
};

// While it lives, no file can grow beyond a few bytes.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &usual_);
    // The hard limit stays as it was: without privileges, the destructor could not raise it again.
    const rlimit tiny{.rlim_cur = 16, .rlim_max = usual_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &usual_);
    std::signal(SIGXFSZ, usualHandler_);
  }

 private:
  rlimit usual_;
  // Set before the constructor's body runs, so the signal is ignored by the time the limit
  // applies. Its default action would end the process; ignored, it lets the write fail with an
  // error.
  void (*usualHandler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

TEST_F(Stores, AnInstalledLUTIsCopiedReplacedAndRemoved) {
  ASSERT_EQ(install(NIKON_LUT_NAME, flatCube("1 0 0")), std::nullopt);
  ASSERT_EQ(install("MY N-LOG REC709.CUBE", flatCube("0 1 0")), std::nullopt);
  EXPECT_EQ(viewed(), QColor(Qt::green));
  EXPECT_EQ(viewed(CameraLog::Log3G10), QColor(Qt::white));

  // With the source gone, green after the restart can come only from the store's copy.
  std::filesystem::remove(folder / "MY N-LOG REC709.CUBE");
  restart();
  EXPECT_EQ(read_text(folder / "state/LUTs/names.json"), R"({"nlog":"MY N-LOG REC709.CUBE"})");
  EXPECT_EQ(looks->luts.name(CameraLog::NLog), "MY N-LOG REC709.CUBE");
  EXPECT_EQ(viewed(), QColor(Qt::green));

  looks->luts.remove(CameraLog::NLog);
  EXPECT_EQ(viewed(), QColor(Qt::white));
  EXPECT_THAT(files_in(folder / "state/LUTs"), ElementsAre("names.json"));
}

TEST_F(Stores, AFailedInstallGivesItsMessageAndChangesNothing) {
  ASSERT_EQ(install(NIKON_LUT_NAME, flatCube("1 0 0")), std::nullopt);
  const int revision = looks->luts.revision();

  // A sound cube under RED's name is refused for N-Log, so the name counts as well as the content.
  // Further down the name passes, but a cube of size 2 needs 2×2×2 = 8 rows and has none.
  EXPECT_EQ(install(RED_LUT_NAME, flatCube("0 1 0")),
            "Choose Nikon’s N-Log LUT “N-Log_BT2020_to_REC709_BT1886_size_33.cube”.");
  EXPECT_TRUE(install(NIKON_LUT_NAME, flatCube("0 1 0"), CameraLog::Log3G10)->startsWith("Choose RED’s"));
  EXPECT_EQ(install("n-log rec709.cube", "LUT_3D_SIZE 2"),
            "That file isn’t a 3D .cube LUT Velmora can read.");
  const QString good = writeCube(folder / "n-log rec709.cube", flatCube("0 1 0"));
  // The temporary lives to the end of this statement, so the limit covers the install alone. The
  // source is written beforehand, as 16 bytes would not hold it either.
  const auto onFullDisk = (FullDisk(), looks->luts.install(good, CameraLog::NLog));
  EXPECT_THAT(onFullDisk.value_or("").toStdString(), StartsWith("Velmora couldn’t copy the LUT: "));

  EXPECT_EQ(looks->luts.revision(), revision);
  EXPECT_THAT(files_in(folder / "state/LUTs"), ElementsAre("names.json", "nlog.cube"));
  restart();
  EXPECT_EQ(looks->luts.name(CameraLog::NLog), NIKON_LUT_NAME);
  EXPECT_EQ(viewed(), QColor(Qt::red));
}

TEST_F(Stores, LostOrDamagedLUTFilesFallBackToTheBuiltInLook) {
  install(NIKON_LUT_NAME, flatCube("1 0 0"));
  install(RED_LUT_NAME, flatCube("1 0 0"), CameraLog::Log3G10);
  // The two losses differ: without its cube a LUT loses its name too, while a damaged cube keeps
  // the name and only the picture falls back.
  std::filesystem::remove(folder / "state/LUTs/r3d.cube");
  write_text(folder / "state/LUTs/nlog.cube", "damaged");
  restart();
  EXPECT_EQ(looks->luts.name(CameraLog::Log3G10), "");
  EXPECT_EQ(looks->luts.name(CameraLog::NLog), NIKON_LUT_NAME);
  EXPECT_EQ(viewed(), QColor(Qt::white));

  // Cut-off JSON, an array in place of an object, and a number in place of a name.
  for (const char* names : {"{\"nlog\":", "[\"nlog\"]", "{\"nlog\":7}"}) {
    write_text(folder / "state/LUTs/names.json", names);
    restart();
    EXPECT_EQ(looks->luts.name(CameraLog::NLog), "") << names;
  }
}

TEST_F(Stores, AClipKeepsItsOwnLookOnlyWhileItDiffersFromAll) {
  looks->overrides.set("/card/a.NEV", Look::Log);
  // Rec709 is already the look for all, so this stores no look of the clip's own, and the clip
  // follows when setAll switches to Log.
  looks->overrides.set("/card/b.NEV", Look::Rec709);
  restart();
  EXPECT_EQ(looks->overrides.look("/card/a.NEV"), Look::Log);
  EXPECT_EQ(looks->overrides.look("/card/b.NEV"), Look::Rec709);
  EXPECT_FALSE(looks->overrides.overridden("/card/b.NEV"));

  looks->overrides.setAll(Look::Log);
  restart();
  EXPECT_FALSE(looks->overrides.overridden("/card/a.NEV"));
  EXPECT_EQ(looks->overrides.look("/card/b.NEV"), Look::Log);
}

TEST_F(Stores, AdjustmentsAreKeptCopiedAndForgottenAtZero) {
  const Adjustment warm{.stops = 1.0 / 3, .temp = 20, .tint = -5};
  looks->adjust.set("/a", warm);
  looks->adjust.set("", warm);
  looks->adjust.copy("/a", {"/a", "/b", "/c", "/d"});
  // The copy has just given this clip the warm values; 0.0005 stops counts as zero, so they are
  // forgotten. Copying from an untouched clip clears "/d" in the same way.
  looks->adjust.set("/c", {.stops = 0.0005});
  looks->adjust.copy("/untouched", {"/d"});
  restart();
  for (const char* source : {"/a", "/b"}) EXPECT_EQ(looks->adjust.values(source), warm) << source;
  for (const char* source : {"", "/c", "/d"}) EXPECT_FALSE(looks->adjust.adjusted(source)) << source;
}

TEST_F(Stores, MistypedSettingsCountAsAbsent) {
  settings->setValue("thumbLookPerClip", QVariantMap{{"/a", "log"}, {"/b", 1}});
  // Bad entries are dropped singly: the good one beside them is still read, as stops, temp and
  // tint in that order.
  settings->setValue("previewAdjustPerClip", QVariantMap{{"/short", QVariantList{1, 2}},
                                                         {"/text", QVariantList{1, "2", 3}},
                                                         {"/good", QVariantList{1, 2.5, 3}}});
  restart();
  EXPECT_EQ(looks->overrides.look("/a"), Look::Rec709);
  EXPECT_EQ(looks->adjust.values("/short"), Adjustment{});
  EXPECT_EQ(looks->adjust.values("/text"), Adjustment{});
  EXPECT_EQ(looks->adjust.values("/good"), (Adjustment{1, 2.5, 3}));
}

}  // namespace
}  // namespace velmora
