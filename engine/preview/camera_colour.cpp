#include "preview/camera_colour.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "movie/samples.h"

namespace vl {
namespace {

// The matrix's tag, which one more byte and nine big-endian floats follow.
constexpr std::uint8_t MATRIX_MARKER[] = {0x01, 0x90, 0x00, 0x12};
// Tag 12, type rational, count 4, little-endian. The red and blue gains are the first two rationals.
constexpr std::uint8_t GAINS_MARKER[] = {0x0c, 0x00, 0x05, 0x00, 0x04, 0x00, 0x00, 0x00};

// The `size` bytes after the first `marker`, or null when the prefix does not hold them.
const std::uint8_t* find_record(ByteView prefix, ByteView marker, std::size_t size) {
  const auto at = find_bytes(prefix, marker);
  if (!at) return nullptr;
  const ByteView rest = prefix.subspan(*at + marker.size());
  return rest.size() >= size ? rest.data() : nullptr;
}

std::optional<Matrix3> read_matrix(ByteView prefix) {
  const std::uint8_t* record = find_record(prefix, MATRIX_MARKER, 1 + 9 * sizeof(float));
  if (!record) return std::nullopt;
  Matrix3 matrix;
  for (std::size_t i = 0; i < matrix.size(); ++i) {
    matrix[i] = std::bit_cast<float>(load_be<std::uint32_t>(record + 1 + i * sizeof(float)));
    if (!std::isfinite(matrix[i])) return std::nullopt;
  }
  const double white_luminance = matrix[3] + matrix[4] + matrix[5];
  if (white_luminance < 0.95 || white_luminance >= 1.05) return std::nullopt;
  return matrix;
}

std::optional<double> read_gain(const std::uint8_t* rational) {
  const double numerator = load_le<std::uint32_t>(rational),
               denominator = load_le<std::uint32_t>(rational + 4);
  if (denominator == 0) return std::nullopt;
  const double gain = numerator / denominator;
  return gain >= 0.3 && gain < 6 ? std::optional(gain) : std::nullopt;
}

}  // namespace

std::optional<CameraColour> read_camera_colour(ByteView sample) {
  if (sample.size() < FRAME_PREFIX_LEN) return std::nullopt;
  const ByteView prefix = prefix_of(sample);
  const auto matrix = read_matrix(prefix);
  const std::uint8_t* gains = find_record(prefix, GAINS_MARKER, 16);
  if (!matrix || !gains) return std::nullopt;
  const auto red = read_gain(gains), blue = read_gain(gains + 8);
  if (!red || !blue) return std::nullopt;
  return CameraColour{*red, *blue, *matrix};
}

LogType clip_log_type(const Path& clip, const std::optional<CameraColour>& colour) {
  std::string extension = clip.extension();
  for (char& letter : extension) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  if (extension == ".nev") return LogType::NLog;
  if (extension == ".r3d") return LogType::Log3G10;
  // Green's share of X is about 0.38 in the N-RAW calibration and 0.24 in the other.
  return colour && colour->matrix[1] > 0.3 ? LogType::NLog : LogType::Log3G10;
}

std::string wb_matrix_json(const std::optional<CameraColour>& colour) {
  if (!colour) return "";
  return fmt::format(R"(,"wb":[{:.4f},{:.4f}],"matrix":[{:.6f}])", colour->gain_r, colour->gain_b,
                     fmt::join(colour->matrix, ","));
}

}  // namespace vl
