/*
 * Turns JSON into optional values without throwing on bad text or other types. `parseJson` and
 * `member` answer null for what they can't read or find, and `jsonAs` turns null into an empty
 * optional, so the calls chain without checks in between.
 */
#include "store/json_values.h"

#include <cmath>

namespace velmora {

Json parseJson(QByteArrayView text) {
  Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return nullptr;
  return json;
}

const Json& member(const Json& object, const char* key) {
  static const Json absent;
  const auto found = object.find(key);
  return found == object.end() ? absent : *found;
}

template <>
std::optional<bool> jsonAs(const Json& json) {
  return json.is_boolean() ? std::optional(json.get<bool>()) : std::nullopt;
}

template <>
std::optional<qint64> jsonAs(const Json& json) {
  // The bound comes first because converting a double of 2^63 or more to qint64 is undefined:
  // 1e300 gives nothing, 2.9 gives 2.
  const bool fits = json.is_number() && std::abs(json.get<double>()) < 0x1p63;
  return fits ? std::optional(json.get<qint64>()) : std::nullopt;
}

template <>
std::optional<double> jsonAs(const Json& json) {
  return json.is_number() ? std::optional(json.get<double>()) : std::nullopt;
}

template <>
std::optional<QString> jsonAs(const Json& json) {
  if (!json.is_string()) return std::nullopt;
  return QString::fromStdString(json.get_ref<const std::string&>());
}

template <>
std::optional<QStringList> jsonAs(const Json& json) {
  if (!json.is_array()) return std::nullopt;
  QStringList texts;
  for (const Json& element : json) {
    // One element of another type voids the list: ["a", 1] gives nothing.
    if (!element.is_string()) return std::nullopt;
    texts << *jsonAs<QString>(element);
  }
  return texts;
}

template <>
std::optional<QMap<QString, double>> jsonAs(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  QMap<QString, double> numbers;
  for (const auto& [key, value] : json.items()) {
    // Here the others are skipped: {"a": 1, "b": "x"} gives only a.
    if (value.is_number()) numbers.insert(QString::fromStdString(key), value.get<double>());
  }
  return numbers;
}

}  // namespace velmora
