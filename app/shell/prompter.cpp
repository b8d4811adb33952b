/*
 * Queues questions and shows the first; answering it brings up the next.
 */
#include "shell/prompter.h"

#include <algorithm>

namespace velmora {

void Prompter::ask(Prompt prompt) {
  if (std::ranges::count(open_, prompt.title, &Prompt::title) > 0) return;
  if (prompt.buttons.isEmpty()) prompt.buttons << "OK";
  open_ << std::move(prompt);
  // A question that joins behind another does not alter the current one, so no signal is needed.
  if (open_.size() == 1) emit changed();
}

void Prompter::answer(int button, const QString& text) {
  if (open_.isEmpty()) return;
  // Taken out before its callback runs, so the callback can ask the same title again.
  const Prompt prompt = open_.takeFirst();
  emit changed();
  if (prompt.answered) prompt.answered({button, text});
}

}  // namespace velmora
