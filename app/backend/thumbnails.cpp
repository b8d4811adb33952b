/*
 * Makes thumbnails as a chain: picks the first clip that lacks one, has its previews extracted by
 * the worker, writes the result into the session and picks again.
 */
#include "backend/thumbnails.h"

#include "jobs/camera_preview.h"

namespace velmora {
namespace {

constexpr qsizetype NAME_LENGTH = 40;

bool needsThumbnail(const ClipItem& clip) {
  return !clip.thumb && !clip.thumbFailed && !clip.identity.isEmpty();
}

}  // namespace

void Thumbnails::thumbNext() {
  if (worker_.busy()) return;
  const Clip clip = session_.firstClip(needsThumbnail);
  if (!clip) return;
  const QString base = session_.options().stateDir + "/Thumbnails/" + clip->identity.left(NAME_LENGTH);
  worker_.run([clip, base](const CancelFlag&) { return extractThumbnails(clip->source, clip->codec, base); },
              std::bind_front(&Thumbnails::takeResult, this, clip->identity, base));
}

void Thumbnails::takeResult(const QString& identity, const QString& base, std::optional<CameraLog> log) {
  session_.updateByIdentity(identity, [&](ClipItem& clip) {
    // Without this mark a clip whose extraction failed would be picked again by the next
    // thumbNext(), and the chain would never end.
    clip.thumbFailed = !log;
    if (!log) return;
    clip.thumb = base;
    clip.thumbLog = log;
  });
  emit session_.changed();
  thumbNext();
}

}  // namespace velmora
