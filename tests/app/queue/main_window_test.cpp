// The main window on hand-made snapshots: what its controls send, and that its text fits.
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>

#include "app/shell/fixture.h"
#include "app/support/dialogs.h"
#include "app/support/window.h"
#include "looks/looks.h"
#include "queue/tamber_view.h"
#include "shell/view_engine.h"

namespace velmora {
namespace {

using support::clip;
using support::GB;
using support::stateWith;

// As much at once as an idle tab can show.
TamberState crowdedState() {
  // Three of the four clips stay selected, the failed one among them, so the start button reads
  // "Compress 3 clips". Tests refer to these names, ids and labels literally, so a change here
  // must be carried into them.
  TamberState state =
      stateWith({clip("ready"),
                 clip("A_rather_long_name_from_the_second_day_of_the_shoot_0042",
                      [](ClipItem& item) {
                        item.profile = "max";
                        item.resolution = "uhd";
                        item.format = "r3d";
                        item.probe.normalSource = true;
                      }),
                 clip("failed",
                      [](ClipItem& item) {
                        item.status = ClipStatus::Failed;
                        item.note = "The <b>drive</b> is full. Free some space or choose another folder.";
                      }),
                 clip("done", [](ClipItem& item) {
                   item.status = ClipStatus::Done;
                   item.selected = false;
                   item.outputBytes = 4 * GB;
                   item.elapsed = 6.5;
                 })});
  // Added behind the tab that stateWith supplies, whose id is "tab".
  state.tabs << BatchTab{
      .id = "other", .name = "Interviews", .count = 12, .state = TabState::Attention, .code = "VL-HQ"};
  state.format = "r3d";
  state.hasFolders = true;
  state.message = "Added 4 clips.";
  state.countdown = 5;
  state.watchEnabled = true;
  state.watches = {"/", "/media/offline/Incoming"};
  state.watchUnavailable = 1;
  state.sessions = {{"Day 1", 0, 12}};
  state.previousSessionCount = 3;
  return state;
}

// Turns the first clip into the encoding one and sets the flags of the clip, the batch and its tab
// to agree. The list must not be empty. The bytes follow the progress towards 4 GB, so 0.5 gives 2
// GB.
TamberState runningState(ClipList items, double progress) {
  editClip(items[0], [progress](ClipItem& item) {
    item.status = ClipStatus::Encoding;
    item.progress = progress;
    // Over an hour, as is the eta below, so that times take their longer form with hours.
    item.elapsed = 3725;
    item.fpsNow = 47.6;
    item.liveBytes = qint64(progress * 4 * GB);
  });
  TamberState state = stateWith(items);
  state.running = state.engineBusy = true;
  state.eta = 4000;
  state.tabs[0].state = TabState::Running;
  state.tabs[0].progress = progress;
  return state;
}

// Walks the visible items and gathers texts that are elided or stick out sideways. The room is
// passed by value: a rectangle narrows or moves it for its own children and leaves its siblings
// alone. A hidden item ends the walk for everything below it.
void collectCutTexts(const QQuickItem& item, QRectF room, QStringList& cut) {
  if (!item.isVisible()) return;
  const QRectF place = item.mapRectToScene(item.boundingRect());
  const QString text = item.property("text").toString();
  // Properties are read by name because the text item's class is not public in Qt. Testing the
  // class as well keeps a control's own text property from being counted beside the label that
  // draws it.
  if (item.inherits("QQuickText") && !text.isEmpty()) {
    // Eliding in the middle is accepted as intended; eliding at an end is reported.
    const bool shortenedOnPurpose = item.property("elide").toInt() == Qt::ElideMiddle;
    // One pixel of slack absorbs fractional positions: in a room that ends at 300, a text ending
    // at 300.8 passes and one ending at 302 does not.
    const bool outside = place.left() < room.left() - 1 || place.right() > room.right() + 1;
    if (outside || (item.property("truncated").toBool() && !shortenedOnPurpose)) cut << text;
  }
  if (item.inherits("QQuickRectangle")) room = place;
  for (const QQuickItem* child : item.childItems()) collectCutTexts(*child, room, cut);
}

// Tests the view object alone, without a window, on the shell that the base fixture owns.
class QueueView : public support::ShellFixture {
 protected:
  TamberView view{shell};
};

TEST_F(QueueView, ConvertOnlyChangesTheFileTypeAloneAndLeavingItRestoresTheUsualLevel) {
  view.setConvertOnly(true);
  view.setConvertOnly(false);
  // Both changes go to every clip and carry nothing but the profile, so resolution and format stay
  // as they were.
  EXPECT_EQ(sent.take(),
            "profile {'all':true,'profile':'original'}; profile {'all':true,'profile':'detail'}");
}

// The main window on whatever the shell holds by the time it opens.
struct OpenWindow {
  // The members are built in the order of their declaration, which matters here: the window is
  // created with pointers to looks and view, and the driver refers to the window. Destruction runs
  // backwards, so the window goes before the objects it shows, and the warning guard, being first,
  // spans it all.
  OpenWindow(Shell& shell, QSettings& settings, const QString& folder)
      : looks(folder, settings), view(shell) {}

  support::FailOnWarning warnings;
  Looks looks;
  TamberView view;
  ViewEngine engine;
  std::unique_ptr<QQuickWindow> window =
      engine.createWindow("Velmora.Queue", "MainWindow",
                          {{"view", QVariant::fromValue(&view)}, {"looks", QVariant::fromValue(&looks)}});
  support::WindowDriver ui{*window};
};

class MainWindow : public support::ShellFixture {
 protected:
  // The texts that are truncated, or stick out of the panel that they stand on.
  QStringList cutTexts() const {
    QStringList cut;
    collectCutTexts(*window->contentItem(), window->contentItem()->boundingRect(), cut);
    return cut;
  }

  // Clicks one after the other, and gives what that sent.
  QString clickThrough(const QStringList& names) {
    for (const QString& name : names) ui.click(name);
    return sent.take();
  }

  // Must stay above the three shortcuts below, which are bound to its members. The shell lives in
  // the base class and so outlasts the window.
  OpenWindow open{shell, settings, support::qpath(folder.path())};
  TamberView& view = open.view;
  QQuickWindow* window = open.window.get();
  support::WindowDriver& ui = open.ui;
};

TEST_F(MainWindow, EveryControlSendsItsAction) {
  shell.model.receive(crowdedState());
  // The cases share one window and run in order. Clicks are recorded but no new snapshot comes
  // back, so each toggle is judged against the crowded state. The settings opened by one case stay
  // open for those that follow, until "Done" in the last. A name such as "settings > As shot"
  // looks inside the named part, since the same label can occur elsewhere.
  const std::pair<QStringList, const char*> cases[] = {
      {{"level max"}, "profile {'profile':'max'}"},
      {{"Use for every clip"}, "profile {'all':true,'profile':'detail'}"},
      {{"Use Studio for this clip"},
       "profile {'ids':['A_rather_long_name_from_the_second_day_of_the_shoot_0042'],'profile':'detail'}"},
      {{"Fit batch to a size…", "1 TB"}, "fit {'fit':'1t'}"},
      {{"Fit batch to a size…", "Custom size…", "Cancel"}, ""},
      {{"Detail guard"}, "detail_guard {'enabled':false}"},
      {{"4K from 6K"}, "resolution {'resolution':'uhd'}"},
      {{"Keep"}, "format {'format':'same'}"},
      {{"Convert only, don’t compress"}, "profile {'all':true,'profile':'original'}"},
      {{"HD edit proxy (still RAW)"}, "proxy {'enabled':true}"},
      {{"Thorough", "Maximum — Double-checks every part of every frame. Slowest."},
       "verification {'mode':'full'}"},
      {{"ready.NEV > select"}, "select {'id':'ready','selected':false}"},
      {{"ready.NEV > level", "VL-HQ Master"}, "profile {'ids':['ready'],'profile':'fine'}"},
      {{"ready.NEV > more", "Try every level on this clip"}, "compare {'id':'ready'}"},
      {{"ready.NEV > more", "Remove from queue"}, "remove {'ids':['ready']}"},
      {{"Queue actions", "Select failed and interrupted"}, "select_retry"},
      {{"Queue actions", "Open saved queue", "Day 1  (12)"}, "session_load {'name':'Day 1'}"},
      {{"Queue actions", "Remove saved queue", "Day 1"}, "session_remove {'name':'Day 1'}"},
      {{"Queue actions", "Load last queue"}, "load"},
      {{"Interviews"}, "tab_select {'id':'other'}"},
      {{"Interviews > Close tab. Its clip list is kept as your last queue."}, "tab_close {'id':'other'}"},
      {{"Don’t start"}, "cancel_countdown"},
      {{"Compress 3 clips"}, "start"},
      {{"Settings", "Compress new footage that appears in these folders"}, "watch {'enabled':false}"},
      {{"Remove"}, "watch_remove {'path':'/'}"},
      {{"Scan now"}, "watch_rescan"},
      {{"settings > As shot", "4K from 6K"}, "watch_preset {'resolution':'uhd'}"},
      {{"Fastest"}, "verification {'mode':'fast'}"},
      {{"Keep folder structure when adding folders"}, "keep_folders {'enabled':false}"},
      {{"Keep original file names (no level suffix)"}, "keep_names {'enabled':true}"},
      {{"Restore the last queue on launch", "Done"}, "restore {'enabled':true}"}};
  for (const auto& [names, action] : cases) EXPECT_EQ(clickThrough(names), action);

  // Created after the loop, so that it counts nothing from the earlier clicks. "Test all" must
  // both send its action and ask once for the comparison of "ready".
  const QSignalSpy compared(&view, &TamberView::compareRequested);
  EXPECT_EQ(clickThrough({"Test all"}), "test_all");
  EXPECT_EQ(compared, QList<QVariantList>{{"ready"}});
}

TEST_F(MainWindow, WorksFromTheKeyboard) {
  shell.model.receive(crowdedState());
  ui.press("Ctrl+T");
  // Focus moves to the first tab, and Space then selects it. No snapshot has added the new tab, so
  // that is still "tab".
  ui.press("Tab");
  ui.press("Space");
  EXPECT_EQ(sent.take(), "tab_new; tab_select {'id':'tab'}");

  ui.doubleClick("Interviews");
  // Discards what the double click sent, leaving the record to the rename alone.
  sent.take();
  ui.type("Dawn");
  // The shortcut must do nothing while the prompt is open: the only action expected afterwards is
  // the rename.
  ui.press("Ctrl+T");
  ui.screenshot("prompt");
  ui.press("Return");
  EXPECT_EQ(sent.take(), "tab_rename {'id':'other','name':'Dawn'}");

  ui.press("Ctrl+F");
  ui.type("nothing");
  EXPECT_TRUE(ui.shows("No clips match."));
  ui.press("Esc");
  EXPECT_TRUE(ui.shows("ready.NEV"));

  ui.press("Ctrl+,");
  ui.click("Check for Updates Now");
  // The first Return answers the prompt and must not reach the settings behind it; the second one
  // closes them.
  ui.press("Return");
  EXPECT_FALSE(shell.prompter.asking());
  EXPECT_TRUE(view.showingSettings());
  ui.press("Return");
  EXPECT_FALSE(view.showingSettings());

  shell.model.receive(runningState({clip("a")}, 0.5));
  // A running batch ignores the start shortcut, and Esc backs out of the question that "Stop"
  // raises. The empty record at the end covers everything since the rename, the settings included.
  ui.press("Ctrl+Return");
  ui.click("Stop");
  ui.screenshot("stop");
  ui.press("Esc");
  EXPECT_FALSE(shell.prompter.asking());
  EXPECT_EQ(sent.take(), "");
}

TEST_F(MainWindow, DroppedFilesAreAdded) {
  QMimeData dropped;
  // The percent sign, space and hash must survive the trip through a URL. The web address is not a
  // local file and is dropped, and each remaining path is sent as an add of its own.
  dropped.setUrls(
      {QUrl::fromLocalFile("/card/50% #1.NEV"), QUrl("https://example.org/B.NEV"), QUrl("file:///day")});
  const QPoint place = ui.pointIn("Drop clips here");
  // Qt Quick delivers a drop to the items that accepted the drag when it entered, so this event
  // has to be sent first.
  QDragEnterEvent enter(place, Qt::CopyAction, &dropped, Qt::LeftButton, {});
  QDropEvent drop(place, Qt::CopyAction, &dropped, Qt::LeftButton, {});
  QCoreApplication::sendEvent(window, &enter);
  QCoreApplication::sendEvent(window, &drop);
  EXPECT_EQ(sent.take(), "add {'paths':['/card/50% #1.NEV']}; add {'paths':['/day']}");
}

TEST_F(MainWindow, AConnectedCardIsOfferedUntilItIsOffloaded) {
  support::write_text(folder / "NIKON ZR/DCIM/100NCZ_R/A.NEV", "");
  ASSERT_TRUE(ui.shows("The camera card “NIKON ZR” is connected."));
  ui.click("card > Offload card…");
  // QFileDialog makes accept protected, so it is called through QDialog, where it is public.
  static_cast<QDialog&>(support::openFileDialog()).accept();
  // Just the end is compared, as the path starts with the test's own folder.
  EXPECT_TRUE(sent.take().endsWith("/NIKON ZR']}"));
  EXPECT_EQ(ui.find("card"), nullptr);
}

TEST_F(MainWindow, ALongListKeepsItsPlaceAndItsOpenMenuWhileTheBatchGoesOn) {
  ClipList items;
  for (int number = 0; number < 10'000; ++number) items << clip(QString::number(number));
  shell.model.receive(runningState(items, 0.1));
  // Lays the list out first, so that there are rows to position.
  ui.draw();
  constexpr int AT_THE_TOP = 0;
  QMetaObject::invokeMethod(&ui.item("clips"), "positionViewAtIndex", Q_ARG(int, 5000),
                            Q_ARG(int, AT_THE_TOP));
  ui.click("5001.NEV > more");
  const QPoint place = ui.pointIn("5001.NEV");

  // First a mere change of progress, then a finished clip, which leaves its place above the view
  // for another group. Neither may shift the visible rows or close the menu.
  shell.model.receive(runningState(items, 0.9));
  editClip(items[1], [](ClipItem& item) { item.status = ClipStatus::Done; });
  shell.model.receive(runningState(items, 0.95));
  EXPECT_EQ(ui.pointIn("5001.NEV"), place);
  EXPECT_LT(ui.texts().filter(".NEV").size(), 30) << "only the rows near the view are made";
  // The open menu follows the state: removing is barred while the batch runs, yet the other entry
  // still acts on clip 5001 without being opened anew.
  EXPECT_FALSE(ui.item("Remove from queue").isEnabled());
  EXPECT_EQ(clickThrough({"Try every level on this clip"}), "compare {'id':'5001'}");
}

TEST_F(MainWindow, NoTextIsCutAtAnyWindowSize) {
  TamberState empty = stateWith({});
  empty.previousUnfinished = 3;
  empty.sessions = {{"Day 1", 0, 12}};
  // Keeps the crowded queue, with its first clip encoding, so long names and notes are measured
  // during a run too.
  TamberState running = runningState(crowdedState().items, 0.42);
  running.pauseAfterCurrent = true;
  const std::pair<QString, TamberState> states[] = {
      {"empty", empty}, {"crowded", crowdedState()}, {"running", running}};

  // Each size gets ten checks: three states, five menus, the filtered list and the settings.
  // Screenshots are named by width alone, so two sizes of equal width would overwrite each
  // other's.
  for (const QSize size : {window->minimumSize(), QSize(1120, 760), QSize(1500, 1200)}) {
    window->resize(size);
    const auto check = [&](const QString& name) {
      ui.screenshot(name + '-' + QString::number(size.width()));
      EXPECT_EQ(cutTexts().join(" | "), "") << name.toStdString() << " at " << size.width();
    };
    for (const auto& [name, state] : states) {
      shell.model.receive(state);
      check(name);
    }
    // The loop ends on the running state; the menus are checked on the idle one.
    shell.model.receive(crowdedState());
    const QStringList menus[] = {{"Thorough"},
                                 {"Fit batch to a size…"},
                                 {"Queue actions", "Open saved queue"},
                                 {"ready.NEV > level"},
                                 {"done.NEV > more"}};
    for (const QStringList& menu : menus) {
      for (const QString& name : menu) ui.click(name);
      check("menu " + menu.first());
      // One Esc for each level: the path through "Queue actions" opens two menus and needs two.
      for (qsizetype open = 0; open < menu.size(); ++open) ui.press("Esc");
    }
    // All four clip names contain an "e", so the filtered list still has every row to measure.
    view.setQuery("e");
    check("filtered");
    view.setQuery({});
    view.setShowingSettings(true);
    check("settings");
    // Undone, like the query above, because the next size begins with the same window.
    view.setShowingSettings(false);
  }
}

using MainWindowAtStart = support::ShellFixture;

TEST_F(MainWindowAtStart, ABannerGivesBackItsRoomOnceItHasGone) {
  TamberState recovered =
      stateWith({clip("a", [](ClipItem& item) { item.status = ClipStatus::Interrupted; }), clip("b")});
  recovered.recovered = 1;
  // Received before the window is made, so the banner is there from the start; that is why this
  // test uses the bare fixture and opens its own window.
  shell.model.receive(recovered);
  OpenWindow open(shell, settings, support::qpath(folder.path()));
  const auto top = [&](const QString& name) {
    // Positions are settled by drawing, so without this the old place could be read after a new
    // snapshot.
    open.ui.draw();
    return open.ui.item(name).mapToScene({0, 0}).y();
  };
  const double bannerTop = top(
      "Velmora closed during your last batch. Finished files are safe; the unfinished clip is selected and "
      "ready to finish.");

  open.ui.click("Finish batch");
  EXPECT_EQ(sent.take(), "start");
  shell.model.receive(stateWith({clip("a", [](ClipItem& item) { item.status = ClipStatus::Done; })}));
  open.ui.screenshot("after-banner");
  // The list must move up to where the banner's text began, which fails if a hidden banner still
  // takes up height.
  EXPECT_EQ(top("clips"), bannerTop);
}

}  // namespace
}  // namespace velmora
