/*
 * Looks for newly mounted volumes on a timer and offers those that hold RAW clips, one at a time.
 * look() examines them on the worker, and its result handler updates examined_ and offered_, whose
 * first entry is card().
 */
#include "intake/card_watcher.h"

#include <chrono>

#include "intake/folder_walk.h"

namespace velmora {
namespace {

constexpr std::chrono::seconds LOOK_INTERVAL{3};

struct Findings {
  QStringList volumes, newCards;
};

bool isCameraCard(const QString& volume, const CancelFlag& cancelled) {
  bool found = false;
  // The first clip must end the walk, as a later file would set found back to false.
  FolderWalk({.file = [&](const FoundFile& file) { return !(found = isRawClipName(file.path)); },
              .enter = [](const QString&) { return true; },
              .unreadable = [](const QString&, const BackendError&) {}},
             cancelled)
      .run({volume + "/DCIM"});
  return found;
}

}  // namespace

CardWatcher::CardWatcher(VolumeList volumes, QObject* parent)
    : QObject(parent), volumes_(std::move(volumes)) {
  connect(&timer_, &QTimer::timeout, this, &CardWatcher::look);
  timer_.start(LOOK_INTERVAL);
  look();
}

// The volume stays in examined_, so later looks pass over it while it is mounted.
void CardWatcher::dismiss() { offer(offered_.mid(1)); }

void CardWatcher::look() {
  if (worker_.busy()) return;
  const auto examine = [this, examined = examined_](const CancelFlag& cancelled) {
    Findings found{.volumes = volumes_()};
    for (const QString& volume : std::as_const(found.volumes)) {
      if (!examined.contains(volume) && isCameraCard(volume, cancelled)) found.newCards << volume;
    }
    return found;
  };
  worker_.run(examine, [this](const Findings& found) {
    // A volume that is gone drops out here, and so counts as new when it comes back.
    examined_ = found.volumes;
    QStringList cards = found.newCards + offered_;
    cards.removeIf([&](const QString& card) { return !examined_.contains(card); });
    offer(cards);
  });
}

void CardWatcher::offer(const QStringList& cards) {
  const QString before = card();
  offered_ = cards;
  if (card() != before) emit cardChanged();
}

}  // namespace velmora
