// The player's finished pictures around the frame on screen.
#pragma once

#include <QImage>
#include <map>
#include <optional>

namespace velmora {

class FrameCache {
 public:
  bool contains(int frame) const { return pictures_.contains(frame); }
  const QImage& at(int frame) const { return pictures_.at(frame); }

  // The last cached frame that is not later than `frame`.
  std::optional<int> lastUpTo(int frame) const {
    const auto later = pictures_.upper_bound(frame);
    return later == pictures_.begin() ? std::nullopt : std::optional(std::prev(later)->first);
  }

  // A full cache first drops what is far from the frame `shown`, and everything if that is not enough.
  void insert(int frame, const QImage& picture, int shown) {
    if (full()) {
      std::erase_if(pictures_, [&](const auto& entry) {
        return entry.first < shown - BEHIND || entry.first > shown + AHEAD;
      });
    }
    if (full()) clear();
    pictures_[frame] = picture;
  }

  void clear() { pictures_.clear(); }

 private:
  static constexpr int BEHIND = 4, AHEAD = 28;

  bool full() const { return pictures_.size() >= BEHIND + 1 + AHEAD; }

  std::map<int, QImage> pictures_;
};

}  // namespace velmora
