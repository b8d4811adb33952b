/*
 * Collects failures under their reason, in the order in which the reasons first came up, so that
 * the text can name many files in one sentence.
 */
#include "intake/problem_list.h"

#include <algorithm>

namespace velmora {

void ProblemList::add(const QString& name, const QString& reason) {
  ++count_;
  const auto group = std::ranges::find(groups_, reason, &Group::reason);
  if (group == groups_.end()) {
    groups_ << Group{reason, {name}};
  } else {
    group->names << name;
  }
}

QString ProblemList::text() const {
  constexpr qsizetype MOST_NAMES = 20;
  QStringList sentences;
  for (const auto& [reason, names] : groups_) {
    QString subject = names.mid(0, MOST_NAMES).join(", ");
    // Of 23 names, 20 are listed, followed by "and 3 more".
    if (names.size() > MOST_NAMES) subject += QString(" and %1 more").arg(names.size() - MOST_NAMES);
    sentences << subject + ": " + reason + (reason.endsWith('.') ? "" : ".");
  }
  return sentences.join(' ');
}

}  // namespace velmora
