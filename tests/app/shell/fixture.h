// A shell without a back end: tests feed it states and read the actions that it sends.
#pragma once

#include <QFile>

#include "app/support/qt.h"
#include "app/support/states.h"
#include "shell/shell.h"
#include "support/files.h"

namespace support {

class ShellFixture : public testing::Test {
 protected:
  // Presses the button of the open question.
  void answer(const QString& button, const QString& text = {}) {
    ASSERT_THAT(shell.prompter.current().buttons, testing::Contains(button));
    shell.prompter.answer(shell.prompter.current().buttons.indexOf(button), text);
  }

  TempDir folder;
  QSettings settings{qpath(folder / "settings.ini"), QSettings::IniFormat};
  bool hasTray = false;
  velmora::Shell shell{settings,
                       {.volumes =
                            [card = qpath(folder / "NIKON ZR")] {
                              return QFile::exists(card) ? QStringList{card} : QStringList();
                            },
                        .hasTray = [this] { return hasTray; }}};
  SentActions sent{shell.model};
};

}  // namespace support
