// Tabs, saved queues and comparison batches.
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "backend/actions/action.h"
#include "backend/clip_edits.h"
#include "platform/backend_error.h"
#include "platform/file.h"

namespace velmora {
namespace {

constexpr int LONGEST_TAB_NAME = 40, LONGEST_QUEUE_NAME = 80;
constexpr int LAST_BATCH_NUMBER = 999;
constexpr qsizetype MOST_SAVED_QUEUES = 50;

// Counts characters as the user sees them, so that no accent or emoji is cut in two.
QString firstCharacters(const QString& text, int count) {
  QTextBoundaryFinder boundary(QTextBoundaryFinder::Grapheme, text);
  while (count-- > 0) {
    // The text ends before the count is reached, so it is short enough and returned whole.
    if (boundary.toNextBoundary() < 0) return text;
  }
  // The position is in code units, not characters: for two emoji of two units each and a count of
  // 1, it is 2.
  return text.first(boundary.position());
}

QString cleanName(QString name, int longest) {
  // Strips blanks at both ends only; those between words stay. This comes before the cut, so that
  // outer blanks do not use up the limit.
  static const QRegularExpression outerBlanks(R"(\A\h+|\h+\z)");
  return firstCharacters(name.remove(outerBlanks), longest);
}

QString freeBatchName(const std::vector<TabRecord>& tabs) {
  // Takes the lowest free number: beside "Batch 1" and "Batch 3" the new tab is "Batch 2".
  for (int number = 1; number <= LAST_BATCH_NUMBER; ++number) {
    const QString name = QString("Batch %1").arg(number);
    if (std::ranges::find(tabs, name, &TabRecord::name) == tabs.end()) return name;
  }
  // Reached only when all 999 names are taken; with 999 tabs it gives "Batch 1000".
  return QString("Batch %1").arg(tabs.size() + 1);
}

// With the level and the Save-to folder of the tab shown until now.
TabRecord& showNewTab(Session& session, const QString& name) {
  // Level and folder are read before the index moves, while currentTab() is still the old tab. The
  // returned reference holds only until tabs are next added or removed.
  session.data.tabs.push_back(newTab(name, session.currentTab().profile, session.currentTab().destination));
  session.data.current = std::ssize(session.data.tabs) - 1;
  return session.currentTab();
}

void addTab(Services& services, const Payload& payload) {
  showNewTab(services.session,
             payload.optionalText("name").value_or(freeBatchName(services.session.data.tabs)));
}

void selectTab(Services& services, const Payload& payload) {
  SessionData& data = services.session.data;
  // The tab's distance from the start of the vector is its index. An unknown id leaves the current
  // tab as it is.
  if (const TabRecord* tab = services.session.tab(payload.text("id"))) data.current = tab - data.tabs.data();
}

void renameTab(Services& services, const Payload& payload) {
  TabRecord* tab = services.session.tab(payload.text("id"));
  const QString name = cleanName(payload.text("name"), LONGEST_TAB_NAME);
  // A name of nothing but blanks leaves the old one.
  if (tab && !name.isEmpty()) tab->name = name;
}

void closeTab(Services& services, const Payload& payload) {
  SessionData& data = services.session.data;
  TabRecord* tab = services.session.tab(payload.text("id"));
  if (!tab) return;
  // The action has no condition of its own, because When::Editable would judge the current tab and
  // not the one named here.
  if (!services.scheduler.isEditable(tab->id)) throw BackendError("Stop this batch before closing its tab.");

  // Kept before the clips are dropped; closing an empty tab leaves the earlier previous queue
  // alone.
  if (!tab->items.isEmpty()) data.previousQueue = tab->items;
  dropClips(services, *tab);
  services.session.copyErrors.remove(tab->id);
  // Everything that needs the record is done before the erase, which makes the pointer invalid.
  const qint64 index = tab - data.tabs.data();
  data.tabs.erase(data.tabs.begin() + index);
  // There must be a tab for currentTab() to return, so closing the last one makes a fresh one.
  if (data.tabs.empty()) data.tabs.push_back(newTab("Batch 1", DEFAULT_LEVEL, defaultDestination()));
  // Keeps the same tab shown when an earlier one closes: with index 0 closed and 2 current, the
  // current becomes 1. Closing the shown tab moves to the one before it, or to the next if it was
  // the first.
  if (index <= data.current && data.current > 0) --data.current;
}

void removeQueue(QList<NamedQueue>& queues, const QString& name) {
  queues.removeIf([&](const NamedQueue& queue) { return queue.name == name; });
}

void saveQueue(Services& services, const Payload& payload) {
  Session& session = services.session;
  const QString name = cleanName(payload.text("name"), LONGEST_QUEUE_NAME);
  const ClipList& clips = session.currentTab().items;
  if (name.isEmpty() || clips.isEmpty()) return;

  // Works on a copy, so that reaching the limit leaves the stored queues untouched.
  QList<NamedQueue> queues = session.data.savedQueues;
  // Goes before the limit check, so that a full list still accepts a known name: 50 queues become
  // 49, and the new one makes 50 again.
  removeQueue(queues, name);
  if (queues.size() >= MOST_SAVED_QUEUES) {
    session.error =
        QString("Saved queue limit reached (%1). Remove one before saving another.").arg(MOST_SAVED_QUEUES);
    return;
  }
  // Newest first, with the time in seconds and the milliseconds as its fraction.
  queues.prepend({name, double(QDateTime::currentMSecsSinceEpoch()) / 1000, clips});
  session.data.savedQueues = queues;
  session.message = QString("Saved queue “%1” (%2 clips).").arg(name, QString::number(clips.size()));
}

void loadQueue(Services& services, const Payload& payload) {
  Session& session = services.session;
  const QList<NamedQueue>& queues = session.data.savedQueues;
  const auto queue = std::ranges::find(queues, payload.text("name"), &NamedQueue::name);
  // Tested before dropClips, so an unknown name does not cost the tab its clips.
  if (queue == queues.end()) return;

  TabRecord& tab = session.currentTab();
  dropClips(services, tab);
  tab.items = loadedCopies(queue->items);
  int offline = 0;
  const auto isOffline = [](const ClipItem& clip) { return !fileKey(clip.source); };
  // Clips whose source cannot be found stay in the tab with a note, and are counted for the
  // message.
  editClips(tab.items, isOffline, [&](ClipItem& clip) {
    clip.note = "Source not found. Reconnect its drive, then load the queue again.";
    ++offline;
  });
  services.autoStart.block();
  session.message = "Loaded “" + queue->name + "”. Select clips to continue.";
  if (offline > 0) session.message += QString(" %1 source(s) are offline.").arg(offline);
}

void forgetQueue(Services& services, const Payload& payload) {
  removeQueue(services.session.data.savedQueues, payload.text("name"));
}

void compareLevels(Services& services, const Payload& payload) {
  Session& session = services.session;
  // Held by value, because showNewTab adds to the vector of tabs and changes which one is current.
  const Clip clip = session.clip(payload.text("id"));
  if (!clip) return;

  const QString name = "Compare " + QFileInfo(clip->source).completeBaseName();
  TabRecord& tab = showNewTab(session, firstCharacters(name, LONGEST_TAB_NAME));
  for (const ProfileSpec& level : VISIBLE_PROFILES) {
    // Each visible level gets its own copy, so the original clip and its tab stay unchanged.
    ClipItem copy = freshCopy(*clip);
    copy.profile = level.id;
    copy.note = "Comparison";
    copy.subdir = "Compare";
    tab.items << makeClip(std::move(copy));
  }
  session.message =
      "Comparison batch ready: the same clip at every level. Press Compress, then compare them in your "
      "editor.";
}

}  // namespace

Actions tabActions() {
  // Only loading a saved queue replaces the current tab's clips, so it alone needs that tab to be
  // editable. Closing makes its own check.
  return {
      {"tab_new", addTab},
      {"tab_select", selectTab},
      {"tab_rename", renameTab},
      {"tab_close", closeTab},
      {"session_save", saveQueue},
      {"session_load", loadQueue, When::Editable},
      {"session_remove", forgetQueue},
      {"compare", compareLevels},
  };
}

}  // namespace velmora
