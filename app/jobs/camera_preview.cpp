/*
 * Takes out the JPEG previews that a camera has embedded in a clip. readMoov steps from box to box
 * at the top level until it meets "moov" and loads it whole; jpegIn then searches those bytes for
 * a box by its type, and logOf for the names of log curves. extractThumbnails saves what was found
 * under the given base name. A malformed box leads to no preview, not to an exception.
 */
#include "jobs/camera_preview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "model/catalogues.h"
#include "platform/replace_file.h"

namespace velmora {
namespace {

// A box begins with its size in 32 bits and its type. Size 1 means that a 64-bit size follows the type, and
// size 0 that the box runs to the end of the file.
constexpr qsizetype SIZE_BYTES = 4, HEADER_BYTES = 8, LONG_HEADER_BYTES = 16;
// The box is loaded into memory, so a larger one counts as having no previews.
constexpr quint64 LARGEST_MOOV = 64 << 20;

std::optional<quint64> boxSize(const QByteArray& header, quint64 restOfFile) {
  if (header.size() < HEADER_BYTES) return std::nullopt;
  const auto size = qFromBigEndian<quint32>(header.data());
  if (size == 0) return restOfFile;
  // The size counts the header itself, so 2 to 7 can't be right, and would move the walk into the
  // middle of a header.
  if (size != 1) return size >= HEADER_BYTES ? std::optional(size) : std::nullopt;

  if (header.size() < LONG_HEADER_BYTES) return std::nullopt;
  const auto longSize = qFromBigEndian<quint64>(header.data() + HEADER_BYTES);
  return longSize >= LONG_HEADER_BYTES ? std::optional(longSize) : std::nullopt;
}

// The whole "moov" box, or nothing.
QByteArray readMoov(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const qint64 end = file.size();
  for (qint64 offset = 0; offset < end && file.seek(offset);) {
    const auto restOfFile = quint64(end - offset);
    // Peeking leaves the position at the box's start, so the read below includes its header.
    const QByteArray header = file.peek(LONG_HEADER_BYTES);
    const std::optional<quint64> size = boxSize(header, restOfFile);
    if (!size) break;
    if (header.sliced(SIZE_BYTES).startsWith("moov")) {
      return *size <= LARGEST_MOOV ? file.read(qint64(*size)) : "";
    }
    // A size beyond the end of the file is cut to what is left, which ends the loop and keeps the
    // sum within a signed 64-bit number.
    offset += qint64(std::min(*size, restOfFile));
  }
  return {};
}

std::optional<QByteArray> jpegIn(const QByteArray& moov, const char* boxType) {
  // The size stands just before the type. A type that isn't found gives -1 - 4 = -5, which the
  // next test catches.
  const qsizetype start = moov.indexOf(boxType) - SIZE_BYTES;
  if (start < 0) return std::nullopt;
  const qsizetype length = qFromBigEndian<quint32>(moov.data() + start);
  if (length <= HEADER_BYTES || length > moov.size() - start) return std::nullopt;
  const QByteArray payload = moov.sliced(start + HEADER_BYTES, length - HEADER_BYTES);
  return payload.startsWith("\xFF\xD8") ? std::optional(payload) : std::nullopt;
}

CameraLog logOf(const QByteArray& moov, const QString& codec) {
  // Tested first, so this marker wins over both "N-LOG" and the codec.
  if (moov.contains("RWGLOG3G10")) return CameraLog::Log3G10;
  return moov.contains("N-LOG") || codec == CODEC_NRAW ? CameraLog::NLog : CameraLog::Log3G10;
}

}  // namespace

std::optional<CameraPreview> readCameraPreview(const QString& path, const QString& codec) {
  const QByteArray moov = readMoov(path);
  const std::optional<QByteArray> small = jpegIn(moov, "NCM1"), large = jpegIn(moov, "NCVW");
  if (!small && !large) return std::nullopt;
  // A clip with only the large picture uses it for both.
  return CameraPreview{small ? *small : *large, large, logOf(moov, codec)};
}

std::optional<CameraLog> extractThumbnails(const QString& path, const QString& codec, const QString& base) {
  const std::optional<CameraPreview> preview = readCameraPreview(path, codec);
  if (!preview) return std::nullopt;
  QDir().mkpath(QFileInfo(base).path());
  if (!replaceFile(base + ".small.jpg", preview->small)) return std::nullopt;
  // The large picture is optional: whether it was saved does not change the result.
  if (preview->large) replaceFile(base + ".large.jpg", *preview->large);
  return preview->log;
}

}  // namespace velmora
