// The actions that need a word from the user first.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <optional>

#include "shell/prompter.h"
#include "shell/tamber_model.h"

namespace velmora {

// Reads "750 GB", "1,5t" or "200" (gigabytes) as bytes. Nothing for any other text, or a size out of range.
std::optional<qint64> parseSizeTarget(const QString& text);

class BatchPrompts : public QObject {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  BatchPrompts(TamberModel& model, Prompter& prompter) : model_(model), prompter_(prompter) {}

  Q_INVOKABLE void promptSaveQueue();
  Q_INVOKABLE void promptRenameTab(const QString& id, const QString& name);
  Q_INVOKABLE void promptFitSize();
  Q_INVOKABLE void stopPrompt();

 private:
  // Asks with a field and the buttons `verb` and "Cancel".
  void askText(Prompt prompt, const QString& verb, std::function<void(const QString&)> confirmed);

  TamberModel& model_;
  Prompter& prompter_;
};

}  // namespace velmora
