// The state that every part of the back end works on: tabs, clips, settings, and what the user is told.
#pragma once

#include <QHash>
#include <QObject>
#include <functional>

#include "backend/backend_options.h"
#include "jobs/command_line.h"
#include "jobs/partial_output.h"
#include "model/session_data.h"
#include "model/tamber_state.h"
#include "store/session_store.h"

namespace velmora {

class Session : public QObject {
  Q_OBJECT

 public:
  // Opens the store and takes what it holds as it is; see resumeSession(). Throws BackendError.
  explicit Session(BackendOptions options);

  // Once resumed, it always has a tab, and `current` is the index of one.
  SessionData data;
  QString message;
  QString error;
  // The tab that each is about, set by `Telling`; empty when it is about every tab. Each tab is shown
  // only what is about it.
  QString messageTab, errorTab;
  // Checked copies that were not made, by tab id. Unlike `error`, each stays until that tab's batch runs
  // again or the tab is closed: people wipe the card when they see no complaint.
  QMap<QString, QString> copyErrors;

  const BackendOptions& options() const { return options_; }
  Settings& settings() { return data.settings; }
  const Settings& settings() const { return data.settings; }
  EngineSettings engineSettings() const { return {workers_, settings().verifyMode, settings().detailGuard}; }
  Preflight preflight(const TabRecord& tab) const;

  TabRecord& currentTab() { return data.tabs[data.current]; }
  const TabRecord& currentTab() const { return data.tabs[data.current]; }
  // Null when no tab has that id.
  TabRecord* tab(const QString& id);
  // Null when the watch folders have no tab yet.
  TabRecord* findWatchTab();
  // Makes it when there is none.
  TabRecord& watchTab();

  // In whichever tab; null when none holds it.
  Clip clip(const QString& id) const;
  template <typename Change>
  void updateClip(const QString& id, Change change) {
    if (const std::optional<Place> place = locate(id)) {
      editClip(data.tabs[place->tab].items[place->row], change);
    }
  }
  // Changes every clip with that content.
  void updateByIdentity(const QString& identity, const std::function<void(ClipItem&)>& change);
  // The first clip of all the tabs for which `wanted` holds, or null.
  Clip firstClip(bool (*wanted)(const ClipItem&)) const;

  // Chooses the levels for the tab's size target, if it has one, and returns the plan in words.
  std::optional<QString> planFit(TabRecord& tab) const;
  // The same, with the plan as the message.
  void planAndTell(TabRecord& tab);

  SessionStore& store() { return store_; }
  void persist() { store_.save(data); }
  // For a change that a crash straight afterwards must not undo, however many clips the session holds. False
  // when the store could not write it: what only a saved session may let go of must then be kept.
  bool persistAtOnce() { return store_.save(data, true); }

  // A job that has ended, at start-up or since, whose end the store could not write. Its note and the name
  // that it holds stay until a save holds, for no other job's note may take their place before then; failing
  // that, the next start settles it from the note.
  std::optional<RunningJob> unsavedJob;
  // Saves at once, and then lets the unsaved job's note and name go. False while the store still cannot
  // write what came of it.
  bool recordUnsavedJob();

 signals:
  // Emitted by whoever has changed something that the user should see.
  void changed();

 private:
  struct Place {
    size_t tab;
    qsizetype row;
  };

  std::optional<Place> locate(const QString& id) const;
  std::optional<Place> rememberedPlace(const QString& id) const;

  friend class Telling;
  quint64 messageClaims_ = 0, errorClaims_ = 0;  // how often a `Telling` has set each tab

  BackendOptions options_;
  int workers_ = engineWorkers();
  SessionStore store_;
  // Where each clip was last seen. Checked at every use, so nobody has to keep it up to date.
  mutable QHash<QString, Place> places_;
};

TabRecord newTab(const QString& name, const QString& profile, const QString& destination);

// While one lives, what the user is told is taken to be about one tab, unless a nested one has claimed it
// first: a batch speaks of its own tab, an action of the tab shown.
class Telling {
 public:
  Telling(Session& session, QString tabId) : Telling(session, [tabId] { return tabId; }) {}
  // The tab is asked for at the end, after an action that may have switched tabs.
  Telling(Session& session, std::function<QString()> tabId);
  Telling(const Telling&) = delete;
  Telling& operator=(const Telling&) = delete;
  ~Telling();

 private:
  Session& session_;
  std::function<QString()> tabId_;
  QString message_, error_;  // as they were
  quint64 messageClaims_, errorClaims_;
};

}  // namespace velmora
