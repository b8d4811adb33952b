// The paths that a second start hands to the running instance, kept in a file of their own in the state
// folder. Renaming that file settles, with no clock, whether the running instance took them or the start
// withdrew them: whichever comes first wins, so that the start never says "not added" of paths that are
// added, and the instance keeps what it took until the session holds it, through a quit or a crash.
//
// In `handed-over/` of the state folder: NAME.offer while the start waits (it holds an flock on the file
// while it lives), NAME.claimed once the running instance has taken it, and nothing once the instance has
// saved what it found, or the start has withdrawn. NAME is 32 hexadecimal digits; each file holds the paths,
// each in the system's encoding followed by a zero byte.
#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "platform/file.h"

namespace velmora {

// The second start's end. Not copied: it withdraws when it ends.
class HandOverOffer {
 public:
  // Writes the paths down, synced. Throws BackendError, also when they are too many.
  HandOverOffer(const QString& stateDir, const QStringList& paths);
  // Withdraws the offer, if that has not been done.
  ~HandOverOffer();
  HandOverOffer(const HandOverOffer&) = delete;
  HandOverOffer& operator=(const HandOverOffer&) = delete;

  const QString& name() const { return name_; }
  // True when it was still on offer, and now nothing of it can be taken; false when the running instance
  // has claimed it, and it is that instance's to add. The same answer each time.
  bool withdraw();

 private:
  QString folder_, name_;
  std::optional<File> file_;  // open, and so locked, while the start lives
  std::optional<bool> withdrawn_;
};

struct HandedOver {
  QString name;
  QStringList paths;
};

// The running instance's end, on its thread: only a rename and a small read, no scan. Nothing when `name` is
// not on offer (withdrawn, claimed already, or not a name of ours).
std::optional<QStringList> claimOffer(const QString& stateDir, const QString& name);
// Once the session holds what a claim named. Never throws.
void settleClaim(const QString& stateDir, const QString& name);
// For an instance that starts: the claims that an earlier one made and did not settle, to be added now. Also
// removes the offers of starts that have ended. Never throws.
QList<HandedOver> unsettledClaims(const QString& stateDir);

// The most that the paths of one offer may take, in bytes.
constexpr qsizetype LONGEST_OFFER = 4 << 20;

}  // namespace velmora
