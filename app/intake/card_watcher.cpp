#include "intake/card_watcher.h"

#include <chrono>

#include "intake/folder_walk.h"

namespace velmora {
namespace {

constexpr std::chrono::seconds LOOK_INTERVAL{3};

bool isCameraCard(const QString& volume, const std::atomic<bool>& cancelled) {
  bool found = false;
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

CardWatcher::~CardWatcher() {
  closing_ = true;
  thread_.waitForDone();
}

void CardWatcher::dismiss() { offer(offered_.mid(1)); }

void CardWatcher::look() {
  if (std::exchange(looking_, true)) return;
  thread_.start([this, examined = examined_] {
    const QStringList volumes = volumes_();
    QStringList newCards;
    for (const QString& volume : volumes) {
      if (!examined.contains(volume) && isCameraCard(volume, closing_)) newCards << volume;
    }
    QMetaObject::invokeMethod(this, [=, this] {
      looking_ = false;
      examined_ = volumes;
      QStringList cards = newCards + offered_;
      cards.removeIf([&](const QString& card) { return !volumes.contains(card); });
      offer(cards);
    });
  });
}

void CardWatcher::offer(const QStringList& cards) {
  const QString before = card();
  offered_ = cards;
  if (card() != before) emit cardChanged();
}

}  // namespace velmora
