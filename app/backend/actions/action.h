// The vocabulary of actions: each has a name, a handler, and a condition under which it may run.
#pragma once

#include <QSet>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "backend/services.h"

namespace velmora {

// Throws the one sentence for an action that is unknown or cannot run now.
[[noreturn]] void refuseAction();

// An action's values. One that is missing or of another type counts as absent.
class Payload {
 public:
  explicit Payload(const QVariantMap& values) : values_(values) {}

  std::optional<QString> optionalText(const char* key) const;
  QString text(const char* key) const { return optionalText(key).value_or(""); }
  std::optional<QStringList> optionalTexts(const char* key) const;
  QStringList texts(const char* key) const { return optionalTexts(key).value_or(QStringList()); }
  bool flag(const char* key, bool absent = false) const;
  // A fraction is cut off; absent counts as 0.
  qint64 number(const char* key) const;

  // The row of `catalogue` that the value names; refuses the action when there is none.
  template <typename Row>
  const Row& choice(const char* key, const QList<Row>& catalogue) const {
    const Row* row = findById(catalogue, text(key));
    if (!row) refuseAction();
    return *row;
  }

 private:
  const QVariantMap& values_;
};

enum class When {
  Always,
  Editable,     // the current tab neither runs nor waits
  Idle,         // no batch runs
  Compressing,  // a clip's job runs, paused or not
  Unpaused,     // it runs and is not paused
  Paused,
};

struct Action {
  const char* name;
  void (*run)(Services&, const Payload&);
  When when = When::Always;
};
using Actions = std::vector<Action>;

Actions batchActions();
Actions levelActions();
Actions queueActions();
Actions settingsActions();
Actions tabActions();
Actions testActions();
Actions watchActions();

// Runs the action that the payload names under "action". Throws BackendError before changing anything.
void runAction(Services& services, const Payload& payload);

inline QSet<QString> setOf(const QStringList& ids) { return {ids.begin(), ids.end()}; }

// Empties the tab, and discards the test renders of the clips that it held.
void dropClips(Services& services, TabRecord& tab);

// The path with its links resolved, if outputs can be saved there. Throws `insideWatchFolder` when it is, or
// lies in, a watch folder.
QString checkedDestination(const QString& path, const QStringList& watches, const QString& insideWatchFolder);

}  // namespace velmora
