/*
 * Holds the latest clips, decoded frames and idle planes in small bounded stores, so that repeated
 * requests avoid reading and decoding. A frame's key includes the state of its file, so a changed
 * file no longer matches its old frames, which leave as newer ones arrive. Planes of a dropped
 * frame join the spares for later decoding.
 */
#include "preview/frame_cache.h"

#include <algorithm>

namespace vl {
namespace {

constexpr std::size_t MAX_CLIPS = 16;
constexpr std::size_t MAX_FRAMES = 4;
// Enough for a denoised frame and its four neighbours.
constexpr std::size_t MAX_SPARE_PLANES = 5;

}  // namespace

const KnownClip& PreviewCache::clip_at(const std::string& path) {
  const ClipKey key = {path, file_key(path)};
  const auto known = std::ranges::find(clips_, path, [](const KnownClip& clip) { return clip.key.path; });
  if (known != clips_.end()) {
    if (known->key == key || !key.file) return *known;
    clips_.erase(known);
  }
  clips_.push_back({key, find_video_samples(path)});
  // The reference returned below survives this, since removing a deque's front leaves its other
  // elements in place.
  if (clips_.size() > MAX_CLIPS) clips_.pop_front();
  return clips_.back();
}

std::shared_ptr<const PreviewFrame> PreviewCache::find(const FrameKey& key) const {
  for (const auto& [known_key, frame] : frames_) {
    if (known_key == key) return frame;
  }
  return nullptr;
}

std::shared_ptr<const PreviewFrame> PreviewCache::insert(const FrameKey& key, PreviewFrame frame) {
  frames_.emplace_back(key, std::make_shared<PreviewFrame>(std::move(frame)));
  if (frames_.size() > MAX_FRAMES) {
    const std::shared_ptr<PreviewFrame>& oldest = frames_.front().second;
    // A count of one means that only the cache holds the frame. While a caller still shares it,
    // moving its planes out would empty a picture in use.
    if (oldest.use_count() == 1) keep_spare_planes(std::move(oldest->planes));
    frames_.pop_front();
  }
  return frames_.back().second;
}

BayerPlanes PreviewCache::take_spare_planes() {
  if (spare_planes_.empty()) return {};
  BayerPlanes planes = std::move(spare_planes_.back());
  spare_planes_.pop_back();
  return planes;
}

void PreviewCache::keep_spare_planes(BayerPlanes planes) {
  if (spare_planes_.size() < MAX_SPARE_PLANES) spare_planes_.push_back(std::move(planes));
}

}  // namespace vl
