/*
 * Reads the engine's JSON lines into structs of optional fields. A line is parsed once without
 * exceptions, and each field is then looked up with a check of its type, so a broken line or a
 * wrong member leaves fields empty instead of throwing.
 */
#include "compare/engine/engine_answers.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace velmora {
namespace {

using nlohmann::json;

// Text that does not parse becomes a discarded value, in which find reaches the end just as it
// does in a value that is not an object; each lookup then gives nothing.
class Line {
 public:
  // A path that is not UTF-8 must not cost the whole line, so bad bytes are replaced first.
  explicit Line(const QByteArray& bytes)
      : value_(json::parse(QString::fromUtf8(bytes).toStdString(), nullptr, false)) {}

  std::optional<int> integer(const char* key) const { return get<int>(key, &json::is_number_integer); }
  std::optional<double> real(const char* key) const { return get<double>(key, &json::is_number); }
  // A fraction is cut toward zero; a number that no 64-bit count can hold is no count at all.
  std::optional<qint64> byteCount(const char* key) const {
    const auto member = value_.find(key);
    if (member == value_.end() || !member->is_number()) return std::nullopt;
    // Whole numbers are taken directly, since a detour through double could round counts above
    // 2^53.
    if (!member->is_number_float()) return member->get<qint64>();
    const double number = member->get<double>();
    // Just under 2^63, about 9.22e18, because casting a double beyond the range of qint64 is
    // undefined.
    constexpr double LIMIT = 9.2e18;
    return std::isfinite(number) && std::abs(number) < LIMIT ? std::optional(qint64(number)) : std::nullopt;
  }

  std::optional<QString> text(const char* key) const {
    const auto text = get<std::string>(key, &json::is_string);
    return text ? std::optional(QString::fromStdString(*text)) : std::nullopt;
  }

  std::optional<QSize> size(const char* key) const {
    const auto pair = get<json::array_t>(key, &json::is_array);
    if (!pair || pair->size() != 2 || !std::ranges::all_of(*pair, &json::is_number_integer))
      return std::nullopt;
    return QSize(pair->front(), pair->back());
  }

  std::optional<CameraLog> log() const { return cameraLogNamed(text("log").value_or("")); }

 private:
  // The type is checked before the conversion because the library's get throws on a mismatch. With
  // is_number, real takes 2 as 2.0, while integer refuses 2.0.
  template <typename T>
  std::optional<T> get(const char* key, bool (json::*hasType)() const) const {
    const auto member = value_.find(key);
    return member != value_.end() && std::invoke(hasType, *member) ? std::optional(member->get<T>())
                                                                   : std::nullopt;
  }

  json value_;
};

}  // namespace

PreviewAnswer PreviewAnswer::parse(const QByteArray& bytes) {
  const Line line(bytes);
  // AreaStats cannot mark one value as missing, so a line with only one of the two gives none.
  const auto clipped = line.real("clipped"), noise = line.real("noise");
  return {.done = line.integer("done"),
          .error = line.text("error"),
          .log = line.log(),
          .frameBytes = line.byteCount("frame_bytes"),
          .areaStats = clipped && noise ? std::optional(AreaStats{*clipped, *noise}) : std::nullopt,
          .grid = line.size("grid"),
          .crop = line.size("crop")};
}

PlayerAnswer PlayerAnswer::parse(const QByteArray& bytes) {
  const Line line(bytes);
  return {.frames = line.integer("frames"),
          .frame = line.integer("frame"),
          .error = line.text("error"),
          .log = line.log()};
}

}  // namespace velmora
