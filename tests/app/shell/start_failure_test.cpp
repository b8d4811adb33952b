/*
 * Shows the window that stands in for the program when it cannot start, and checks its texts, its
 * size and its ways out. Each test wraps a BackendError in a StartFailure, hands it to the QML
 * window as the failure property and works the window through a driver. The long-list cases also
 * cover the helpers that word the reason and shorten the list of files.
 */
#include <QScreen>
#include <QSignalSpy>

#include "app/support/window.h"
#include "shell/start_failure.h"
#include "shell/view_engine.h"

namespace velmora {
namespace {

TEST(StartFailureWindow, SaysWhyAndAboutWhichFileAndOffersOnlyToQuit) {
  // The folder name holds markup on purpose. Qt text items can detect rich text by themselves, so
  // only a plain text format makes sure the path is shown letter for letter.
  const QString file = "/Volumes/<b>Day 1</b>/Library/Application Support/Velmora/session.sqlite";
  StartFailure failure(BackendError("Could not open the session database", 0, file));
  const QSignalSpy finished(&failure, &StartFailure::finished);
  ViewEngine engine;
  const auto window = engine.createWindow("Velmora.Shell", "StartFailureWindow",
                                          {{"failure", QVariant::fromValue(&failure)}});
  const support::WindowDriver ui(*window);

  EXPECT_THAT(ui.texts(), testing::ElementsAre("Could not open the session database", file, "Quit"));
  EXPECT_EQ(ui.item("file").property("textFormat").toInt(), Qt::PlainText);
  ui.screenshot("start-failure");
  ui.click("Quit");
  EXPECT_EQ(finished.size(), 1);
  // Closing the window must report the end just as the button does; otherwise the program would
  // run on without a window. Hence the second signal.
  window->close();
  EXPECT_EQ(finished.size(), 2);
}

TEST(StartFailureWindow, SaysWhichFilesASecondStartCouldNotHandOver) {
  QStringList paths = {"/Volumes/<i>CARD</i>/A001.NEV"};
  // Gives A002 to A010, padded to three digits, so the list has ten paths with the first. Eight
  // are shown and the rest become "and 2 more".
  for (int clip = 2; clip <= 10; ++clip)
    paths += QString("/Volumes/CARD/A%1.NEV").arg(clip, 3, 10, QChar('0'));
  const QString why = "The open Velmora window did not answer.";
  // The helper adds nothing for an empty list and uses the singular for one file.
  EXPECT_EQ(notHandedOver(why, {}), why);
  EXPECT_EQ(notHandedOver(why, paths.mid(0, 1)), why + " This file was not added:");
  EXPECT_EQ(listOfFiles(paths.mid(0, 2)), paths[0] + "\n" + paths[1]);

  StartFailure failure(BackendError("Velmora is already open", 0, listOfFiles(paths)),
                       notHandedOver(why, paths));
  ViewEngine engine;
  const auto window = engine.createWindow("Velmora.Shell", "StartFailureWindow",
                                          {{"failure", QVariant::fromValue(&failure)}});
  const support::WindowDriver ui(*window);

  EXPECT_THAT(ui.texts(),
              testing::ElementsAre("Velmora is already open", why + " These files were not added:",
                                   paths.mid(0, 8).join('\n') + "\nand 2 more", "Quit"));
  EXPECT_EQ(ui.item("detail").property("textFormat").toInt(), Qt::PlainText);
  ui.screenshot("start-failure-hand-over");
}

TEST(StartFailureWindow, StaysOnTheScreenWithQuitInSightHoweverLongTheNames) {
  QStringList paths;
  // Each path runs to 3819 characters, so even the eight that are listed would need far more room
  // than a screen has. The other 1192 are only counted.
  for (int clip = 1; clip <= 1200; ++clip)
    paths += "/Volumes/CARD/" + QString("deep/").repeated(760) + "A.NEV";
  StartFailure failure(BackendError("Velmora is already open", 0, listOfFiles(paths)),
                       notHandedOver("The open Velmora window did not answer.", paths));
  const QSignalSpy finished(&failure, &StartFailure::finished);
  ViewEngine engine;
  const auto window = engine.createWindow("Velmora.Shell", "StartFailureWindow",
                                          {{"failure", QVariant::fromValue(&failure)}});
  const support::WindowDriver ui(*window);
  // Drawing first lets the layout settle; the sizes and positions read below depend on it.
  ui.draw();

  const QRect screen = window->screen()->availableGeometry();
  EXPECT_LE(window->height(), screen.height());
  const QQuickItem& quit = ui.item("Quit");
  // Quit has coordinates relative to its parent, so its rectangle is mapped to the scene before it
  // is compared with the window's own area.
  const QRectF inWindow = quit.mapRectToScene(QRectF(0, 0, quit.width(), quit.height()));
  EXPECT_TRUE(QRectF(0, 0, window->width(), window->height()).contains(inWindow)) << inWindow.bottom();
  EXPECT_TRUE(ui.item("file").property("text").toString().endsWith("\nand 1192 more"));
  ui.screenshot("start-failure-long-names");
  // Return has to reach Quit without a click, so the button must answer to the keyboard as soon as
  // the window is up.
  ui.press("Return");
  EXPECT_EQ(finished.size(), 1);
}

}  // namespace
}  // namespace velmora
