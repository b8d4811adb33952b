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
  if (working_) return;
  const Clip clip = session_.firstClip(needsThumbnail);
  if (!clip) return;
  working_ = true;
  const QString base = session_.options().stateDir + "/Thumbnails/" + clip->identity.left(NAME_LENGTH);
  thread_.start([this, clip, base] {
    const std::optional<CameraLog> log = extractThumbnails(clip->source, clip->codec, base);
    QMetaObject::invokeMethod(this, [this, clip, base, log] { takeResult(clip->identity, base, log); });
  });
}

void Thumbnails::takeResult(const QString& identity, const QString& base, std::optional<CameraLog> log) {
  working_ = false;
  session_.updateByIdentity(identity, [&](ClipItem& clip) {
    clip.thumbFailed = !log;
    if (!log) return;
    clip.thumb = base;
    clip.thumbLog = log;
  });
  emit session_.changed();
  thumbNext();
}

}  // namespace velmora
