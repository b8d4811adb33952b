// The view model and the objects that act on it for the user. It needs neither a back end nor a window.
#pragma once

#include <QSettings>

#include "intake/card_watcher.h"
#include "shell/batch_prompts.h"
#include "shell/file_actions.h"
#include "shell/finish_notifier.h"
#include "shell/prompter.h"
#include "shell/tamber_delegate.h"
#include "shell/tamber_model.h"
#include "shell/update_center.h"

namespace velmora {

// What the shell is given by its surroundings.
struct ShellOptions {
  QUrl updateFeed;
  CardWatcher::VolumeList volumes = mountedVolumes;
  std::function<bool()> hasTray = [] { return false; };
};

struct Shell {
  // `settings` must outlive it.
  Shell(QSettings& settings, const ShellOptions& options)
      : cards(options.volumes),
        notifier(model, settings),
        updates(options.updateFeed, settings, prompter),
        delegate(model, prompter, options.hasTray) {}

  TamberModel model;
  Prompter prompter;
  CardWatcher cards;
  BatchPrompts prompts{model, prompter};
  FileActions files{model, cards};
  FinishNotifier notifier;
  UpdateCenter updates;
  TamberDelegate delegate;
};

}  // namespace velmora
