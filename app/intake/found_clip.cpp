/*
 * Reads one clip in two ways: a hash over samples of its content gives the identity, and the
 * engine's "inspect" run gives JSON with the codec, dimensions, frames and timing. The file's key
 * is taken before both and compared afterwards, so that the two describe the same content. A
 * failure on the way leaves as a BackendError that carries a sentence for the user.
 */
#include "intake/found_clip.h"

#include <QCryptographicHash>
#include <nlohmann/json.hpp>
#include <vector>

#include "jobs/engine_process.h"
#include "jobs/friendly_failure.h"

namespace velmora {
namespace {

// The history is keyed by identities: changing any of these makes every clip a stranger.
constexpr QByteArrayView IDENTITY_PREFIX = "velmora-clip-identity-1\n";
constexpr qint64 SAMPLED_RANGES = 16;
constexpr qint64 RANGE_BYTES = 32 << 10;

FoundClip readClip(const FoundFile& found, const CancelFlag& cancelled) {
  const File file = File::open(found.path);
  const FileKey key = file.key();
  const QString identity = clipIdentity(file);
  const EngineRun run = runEngine({"inspect", found.path}, cancelled);
  if (!run.exit.succeeded()) throw BackendError(run.exit.errors);
  // The engine is given the path, not the open file, so a file replaced or written to meanwhile
  // would mix two clips. A file that is gone has no key and fails here too.
  if (fileKey(found.path) != key) throw BackendError("Source changed during reading");

  const auto info = nlohmann::json::parse(run.output.toStdString());
  return {.source = found.path,
          .subdir = found.subdir,
          .identity = identity,
          .bytes = key.size,
          .mtimeNs = key.mtimeNs,
          .codec = QString::fromStdString(info.at("codec")),
          .width = info.at("width"),
          .height = info.at("height"),
          .frames = info.at("frames"),
          .duration = info.at("duration"),
          .fps = info.at("fps")};
}

}  // namespace

QString clipIdentity(const File& file) {
  const qint64 size = file.key().size;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(IDENTITY_PREFIX);
  hash.addData(QByteArray::number(size) + '\n');

  // Evenly spread from the first byte to the last. In a small file they overlap and cover all of it.
  std::vector<char> buffer(RANGE_BYTES);
  // For 1 MiB the last range starts at 1,015,808 and range 1 at 67,720. Up to 512 KiB the starts
  // lie at most 32 KiB apart, so nothing is skipped.
  const qint64 lastStart = std::max<qint64>(size - RANGE_BYTES, 0);
  for (qint64 range = 0; range < SAMPLED_RANGES; ++range) {
    hash.addData(file.readAt(lastStart * range / (SAMPLED_RANGES - 1), buffer));
  }
  return hash.result().toHex();
}

FoundClip inspectClip(const FoundFile& file, const CancelFlag& cancelled) {
  try {
    return readClip(file, cancelled);
  } catch (const std::exception& failure) {
    throw BackendError(friendlyFailure(failure.what(), FailedStep::Intake, {file.path}));
  }
}

}  // namespace velmora
