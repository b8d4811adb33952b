/*
 * Checks when the program looks for updates and what it tells the user. A local file plays the
 * feed, and UpdateCenter shares the fixture's settings and prompter, so consent and the last check
 * can be read back. Answers to a fetch arrive later and have to be waited for.
 */
#include <QCoreApplication>

#include "app/shell/fixture.h"

namespace velmora {
namespace {

class Updates : public support::ShellFixture {
 protected:
  Updates() { QCoreApplication::setApplicationVersion("1.9.0"); }

  UpdateCenter centerWithFeed(std::string_view feed) {
    support::write_text(folder / "feed", feed);
    return {QUrl::fromLocalFile(support::qpath(folder / "feed")), settings, shell.prompter};
  }

  // Waits for the next question, dismisses it, and gives its title.
  QString nextTitle() {
    EXPECT_TRUE(support::waitUntil([&] { return shell.prompter.asking(); }));
    // Copied before answering, because the answer moves the prompter on to another question or
    // none.
    const Prompt prompt = shell.prompter.current();
    answer(prompt.buttons.last());
    return prompt.title;
  }
};

TEST_F(Updates, ARequestedCheckAlwaysGetsAnAnswer) {
  // Version parts compare as numbers, so 1.10 is newer than 1.9.0, and a missing part counts as
  // zero. Only the first line is the version; notes may follow.
  const std::pair<const char*, const char*> cases[] = {{"1.10\nnotes", "Velmora 1.10 is available"},
                                                       {"1.9", "You’re up to date"},
                                                       {"<html>", "Can’t check for updates"}};
  for (const auto& [feed, title] : cases) {
    UpdateCenter updates = centerWithFeed(feed);
    updates.checkForUpdates();
    EXPECT_EQ(nextTitle(), title);
    EXPECT_FALSE(updates.automatic());
  }

  shell.updates.checkForUpdates();
  EXPECT_EQ(shell.prompter.current().text, "This build has no update source.");
}

TEST_F(Updates, ConsentIsAskedOnceAndNothingIsFetchedWithoutIt) {
  UpdateCenter updates = centerWithFeed("2.0");
  updates.askOnFirstLaunch();
  answer("Don’t Check");
  updates.askOnFirstLaunch();
  EXPECT_FALSE(shell.prompter.asking());
  EXPECT_FALSE(settings.contains("VLUpdateLastCheck"));

  // Clearing the settings makes the same object ask again, so the earlier refusal lives only
  // there.
  settings.clear();
  updates.askOnFirstLaunch();
  answer("Check Automatically");
  EXPECT_TRUE(updates.automatic());
  EXPECT_EQ(nextTitle(), "Velmora 2.0 is available");

  const QVariant checked = settings.value("VLUpdateLastCheck");
  updates.askOnFirstLaunch();
  EXPECT_EQ(settings.value("VLUpdateLastCheck"), checked) << "once a day";
}

}  // namespace
}  // namespace velmora
