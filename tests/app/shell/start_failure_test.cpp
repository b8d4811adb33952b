#include <QSignalSpy>

#include "app/support/window.h"
#include "shell/start_failure.h"
#include "shell/view_engine.h"

namespace velmora {
namespace {

TEST(StartFailureWindow, SaysWhyAndAboutWhichFileAndOffersOnlyToQuit) {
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
  window->close();
  EXPECT_EQ(finished.size(), 2);
}

}  // namespace
}  // namespace velmora
