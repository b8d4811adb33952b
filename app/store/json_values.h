// Reads JSON leniently: a value that is missing or of another type counts as absent.
#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace velmora {

using Json = nlohmann::json;

// Null when the text is not JSON.
Json parseJson(QByteArrayView text);

// Null unless `object` is an object with that key.
const Json& member(const Json& object, const char* key);

template <typename Value>
std::optional<Value> jsonAs(const Json& json);

template <>
std::optional<bool> jsonAs(const Json& json);
// Exact for whole numbers; a fraction is cut off.
template <>
std::optional<qint64> jsonAs(const Json& json);
template <>
std::optional<double> jsonAs(const Json& json);
template <>
std::optional<QString> jsonAs(const Json& json);
template <>
std::optional<QStringList> jsonAs(const Json& json);
// The members that are numbers.
template <>
std::optional<QMap<QString, double>> jsonAs(const Json& json);

template <typename Value>
std::optional<Value> field(const Json& object, const char* key) {
  return jsonAs<Value>(member(object, key));
}

}  // namespace velmora
