/*
 * Puts questions to the user before a batch is saved, renamed, fitted to a size or stopped, and
 * turns the answer into an action for the model. Each prompt method hands the prompter a Prompt
 * and returns; the action is sent later, from the callback that receives the answer. The three
 * questions with a text field share askText, which adds the field and the buttons and filters out
 * Cancel.
 */
#include "shell/batch_prompts.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace velmora {

std::optional<qint64> parseSizeTarget(const QString& text) {
  static const QRegularExpression SIZE(R"(\A\s*([0-9.]+)\s*(?:([mgt])[a-z]*\.?)?\s*\z)");
  // Letters after m, g or t are ignored, so "1.5 TiB" counts as 1.5e12 bytes, just like "1.5 TB".
  constexpr double BEYOND_RANGE = 0x1p63;
  const QRegularExpressionMatch match = SIZE.match(text.toLower().replace(',', '.'));
  const QString unit = match.captured(2);
  const double bytes = std::round(match.captured(1).toDouble() * (unit == "t"   ? 1e12
                                                                  : unit == "m" ? 1e6
                                                                                : 1e9));
  // Checked before the cast, because converting a double of 2^63 or more to qint64 is undefined.
  if (bytes < 1 || bytes >= BEYOND_RANGE) return std::nullopt;
  return qint64(bytes);
}

void BatchPrompts::promptSaveQueue() {
  askText({.title = "Save this queue",
           .fieldText = "Queue " + QDateTime::currentDateTime().toString("MMM d, HH:mm")},
          "Save", [this](const QString& name) {
            model_.send("session_save", {{"name", name}});
          });
}

void BatchPrompts::promptRenameTab(const QString& id, const QString& name) {
  askText({.title = "Rename batch", .fieldText = name}, "Rename", [this, id](const QString& newName) {
    model_.send("tab_rename", {{"id", id}, {"name", newName}});
  });
}

void BatchPrompts::promptFitSize() {
  askText({.title = "Fit this batch into…",
           .text = "Type a size such as 750 GB or 1.5 TB. Velmora picks each clip’s level so the batch fits.",
           .placeholder = "1.5 TB"},
          "Fit", [this](const QString& text) {
            // The back end refuses 0 with a sentence that says what to type.
            model_.send("fit", {{"fit", FIT_CUSTOM}, {"bytes", parseSizeTarget(text).value_or(0)}});
          });
}

void BatchPrompts::stopPrompt() {
  enum Button { AfterThisClip, Now };
  // Read once and captured, so that the value sent matches the button's label even if the state
  // changes while the question is open.
  const bool pending = model_.state().pauseAfterCurrent;
  prompter_.ask(
      {.title = "Stop this batch?",
       .text = "Finished clips are kept. Stopping now ends the clip in progress without saving it. Your "
               "original footage is never changed.",
       .buttons = {pending ? "Keep going after this clip" : "Stop after this clip", "Stop now", "Cancel"},
       .answered = [this, pending](const Answer& answer) {
         // Button numbers follow the order of the list above; Cancel is 2 and matches neither
         // test.
         if (answer.button == AfterThisClip) model_.send("pause_after_current", {{"enabled", !pending}});
         if (answer.button == Now) model_.send("cancel");
       }});
}

void BatchPrompts::askText(Prompt prompt, const QString& verb,
                           std::function<void(const QString&)> confirmed) {
  prompt.buttons = {verb, "Cancel"};
  prompt.hasField = true;
  prompt.answered = [confirmed = std::move(confirmed)](const Answer& answer) {
    if (answer.button == 0) confirmed(answer.text);
  };
  prompter_.ask(std::move(prompt));
}

}  // namespace velmora
