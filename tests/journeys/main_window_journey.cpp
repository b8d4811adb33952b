// A user's day with the real window, engine and store.
#include <QSignalSpy>

#include "app/support/dialogs.h"
#include "app/support/window.h"
#include "application/tamber_app.h"
#include "camera/clip.h"
#include "support/errors.h"
#include "support/process.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using support::qpath;
using support::read_text;

// One run of the application.
struct Launch {
  // Reports no volumes, so that the machine's own drives stay out of the window.
  explicit Launch(const BackendOptions& options) : app({.volumes = [] { return QStringList(); }}, options) {}

  void choose(const QString& button, const fs::path& path) {
    ui.click(button);
    support::chooseInDialog(qpath(path));
    // The dialog took the focus, and the main window needs it back for the key presses that
    // follow.
    ui.activate();
  }

  // Declared before `ui`, which drives its window and must be destroyed first.
  TamberApp app;
  support::WindowDriver ui{app.window()};
};

class MainWindowJourney : public testing::Test {
 protected:
  // The engine waits at a gate before it converts, so that the batch can be paused however fast it is.
  MainWindowJourney() {
    // Only `convert` waits, looking for the gate file every 0.02 seconds; other commands go
    // straight through. The final exec puts the real engine in the shell's place, so signals and
    // the exit status are the engine's own.
    support::write_text(folder / "engine", "#!/bin/sh\n[ \"$1\" != convert ] || until [ -e '" +
                                               gate.string() + "' ]; do sleep 0.02; done\nexec '" +
                                               support::built("velmora-engine").string() + "' \"$@\"\n");
    // The script needs the execute bit to be started.
    fs::permissions(folder / "engine", fs::perms::owner_all);
    fs::create_directory(out);
  }

  support::TempDir folder;
  // `folder` comes first, since these paths and the options are built from it in order of
  // declaration.
  const fs::path day = folder / "Day 1", out = folder / "Masters", gate = folder / "gate";
  const BackendOptions options{.stateDir = qpath(folder / "state"), .engine = qpath(folder / "engine")};
  support::FailOnWarning warnings;
  support::FileManager fileManager;
};

TEST_F(MainWindowJourney, AFolderIsCompressedCopiedReportedAndRemembered) {
  camera::write_clip(day / "A001.NEV");
  camera::write_clip(day / "A002.R3D", {.type = camera::FileType::R3d});
  support::write_text(day / "notes.txt", "Second take is the one.");
  std::map<std::string, std::string> originals;
  // Read before the application starts, to prove later that it left the sources alone.
  for (const std::string& name : support::files_in(day)) originals[name] = read_text(day / name);

  {
    // The scope ends this run before the second launch, because one state folder serves one open
    // application at a time.
    Launch first(options);
    const support::WindowDriver& ui = first.ui;
    first.choose("Add folder…", day);
    ASSERT_TRUE(ui.shows("2 clips, 2 to do"));
    first.choose("Change…", out);
    ui.click("level compact");
    ui.click("Use for every clip");
    ui.click("Back up the original RAW (checked copy)");
    ui.click("Copy other files from added folders");

    ui.click("A001.NEV > enlarge");
    ui.screenshot("journey-preview");
    ui.press("Esc");

    ui.press("Ctrl+Return");
    ASSERT_TRUE(ui.shows("Clip 1 of 2"));
    ui.click("Pause");
    ASSERT_TRUE(ui.shows("Resume to continue"));
    // Opens the gate only once the pause has been shown, so the first clip cannot finish before
    // that.
    support::write_text(gate, "");
    ui.screenshot("journey-paused");
    ui.click("Resume");

    ASSERT_TRUE(ui.shows("2 clips finished in this session."));
    // The finished message alone does not show that the engine has stopped, and closing while it
    // is busy would ask first.
    ASSERT_TRUE(support::waitUntil([&] { return !first.app.model().state().engineBusy; }));
    EXPECT_EQ(first.app.model().state().error, "");
    ui.screenshot("journey-finished");
    first.choose("Save batch report (PDF)…", folder / "report.pdf");
    ASSERT_TRUE(ui.shows("Report saved: report.pdf"));

    const QSignalSpy quit(&first.app, &TamberApp::finished);
    first.app.window().close();
    EXPECT_EQ(quit.size(), 1);
  }

  EXPECT_THAT(read_text(folder / "report.pdf"), testing::StartsWith("%PDF"));
  EXPECT_LT(fs::file_size(out / "A001_VL-ELQ.NEV"), originals["A001.NEV"].size());
  EXPECT_LT(fs::file_size(out / "A002_VL-ELQ.R3D"), originals["A002.R3D"].size());
  // Nothing may be added to the source folder or removed from it.
  EXPECT_EQ(support::files_in(day).size(), originals.size());
  for (const auto& [name, content] : originals) {
    // Other files land directly in the output folder, clips in a subfolder: "notes.txt" in
    // Masters, "A001.NEV" in Masters/Original RAW.
    const fs::path copy = out / (name == "notes.txt" ? "" : "Original RAW") / name;
    // Compared inside EXPECT_TRUE, so that a failure doesn't print whole movies.
    EXPECT_TRUE(read_text(day / name) == content) << name;
    EXPECT_TRUE(read_text(copy) == content) << copy;
  }

  // Shares nothing with the first run but the files on disk, so what it knows about the clips was
  // stored.
  Launch second(options);
  second.choose("Add folder…", day);
  ASSERT_TRUE(second.ui.shows("2 clips, all compressed"));
  second.ui.draw();
  EXPECT_EQ(second.ui.texts().count("Compressed before"), 2);
}

TEST_F(MainWindowJourney, QuittingDuringABatchAsksAndTheNextLaunchOffersTheRest) {
  camera::write_clip(day / "A001.NEV");
  {
    Launch first(options);
    first.app.model().add({qpath(day)});
    first.ui.click("Compress 1 clip");
    // This test never opens the gate, so the batch is certain to be running when the window
    // closes.
    ASSERT_TRUE(first.ui.shows("Compressing"));

    const QSignalSpy quit(&first.app, &TamberApp::finished);
    first.app.window().close();
    ASSERT_TRUE(first.ui.shows("Quit while a batch is running?"));
    // Closing may only ask; the application quits once the question is answered.
    EXPECT_EQ(quit.size(), 0);
    first.ui.click("Stop and quit");
    EXPECT_EQ(quit.size(), 1);
  }
  Launch second(options);
  EXPECT_TRUE(second.ui.shows("unfinished clip"));

  // `second` is still alive and holds the state folder, so a third launch must fail while it is
  // being built.
  EXPECT_EQ(support::error_of([&] { Launch another(options); }), "Velmora is already open");
}

}  // namespace
}  // namespace velmora
