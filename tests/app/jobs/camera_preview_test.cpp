/*
 * Builds small movies byte by byte and checks which preview pictures and which log curve are read
 * from them. The helpers write boxes, each a big-endian size, a four-letter type and the content,
 * and previewIn sums up the answer in one string.
 */
#include "jobs/camera_preview.h"

#include "app/support/qt.h"
#include "support/files.h"

namespace velmora {
namespace {

// FF D8 is how a JPEG begins. The text after it mustn't start with a hex digit, or the escape
// would swallow that letter.
const std::string SMALL = "\xFF\xD8small", LARGE = "\xFF\xD8large";

std::string bigEndian(quint64 value, int bytes) {
  std::string text;
  while (bytes-- > 0) text += char(value >> 8 * bytes);
  return text;
}

// The size counts its own 8 bytes of header.
std::string box(const std::string& type, const std::string& content) {
  return bigEndian(content.size() + 8, 4) + type + content;
}

// A size of 1 means that the real size follows the type as 64 bits. It includes these 16 bytes, so
// 20 leaves 4 for "data".
std::string longHeader(const std::string& type, quint64 size) {
  return bigEndian(1, 4) + type + bigEndian(size, 8);
}

// "small large log", or "none".
std::string previewIn(const std::string& movie, const QString& codec = "NRAW") {
  const support::TempDir folder;
  support::write_text(folder / "clip", movie);
  const std::optional<CameraPreview> preview = readCameraPreview(support::qpath(folder / "clip"), codec);
  if (!preview) return "none";
  return (preview->small.mid(2) + ' ' + preview->large.value_or("").mid(2) + ' ' +
          cameraLogName(preview->log).toUtf8())
      .toStdString();
}

TEST(CameraPreview, IsFoundHoweverTheMovieIsLaidOut) {
  const std::string both = box("NCM1", SMALL) + box("NCVW", LARGE);
  EXPECT_EQ(previewIn(longHeader("mdat", 20) + "data" + box("moov", both)), "small large nlog");
  // A size of 0 lets the box run to the end of the file.
  EXPECT_EQ(previewIn(box("ftyp", "") + bigEndian(0, 4) + "moov" + both, "NR3D"), "small large r3d");
  EXPECT_EQ(previewIn(longHeader("moov", 16 + both.size() + 10) + both + "RWGLOG3G10"), "small large r3d");
  EXPECT_EQ(previewIn(box("moov", box("NCM1", SMALL) + "N-LOG"), "NR3D"), "small  nlog");
  // A small picture that is no JPEG is replaced by the large one.
  EXPECT_EQ(previewIn(box("moov", box("NCM1", "no JPEG") + box("NCVW", LARGE))), "large large nlog");
}

TEST(CameraPreview, ADamagedMovieHasNone) {
  const std::string moov = box("moov", box("NCM1", SMALL));
  for (const std::string& movie : {
           std::string("moo"),
           moov.substr(0, moov.size() - 1),
           bigEndian(4, 4) + "free" + moov,
           box("free", "") + longHeader("mdat", -8) + moov,
           longHeader("moov", 1ull << 40) + box("NCM1", SMALL),
           box("moov", bigEndian(0xFFFFFFFF, 4) + "NCM1" + SMALL),
       }) {
    EXPECT_EQ(previewIn(movie), "none");
  }
}

}  // namespace
}  // namespace velmora
