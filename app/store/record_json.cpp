/*
 * Converts the session between its records and the texts in the store. Reading parses the text of
 * a key, lets `describe` take the known keys out of each object, and keeps the rest of a clip or
 * tab as `unknownKeys`; writing starts from that rest and puts the known keys over it. A missing
 * or mistyped value leaves the record's default or empties an optional. `SessionEncoder::changes`
 * returns texts only for the keys that differ between two sessions, and remembers the clips'
 * texts, so one encoder should serve successive saves.
 */
#include "store/record_json.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/ids.h"
#include "store/json_values.h"
#include "store/record_fields.h"

namespace velmora {
namespace {

// The stored names of each enumeration. A value is written under the first name that it has.
template <typename Enum>
using Names = std::vector<std::pair<Enum, std::string>>;

// The argument only selects the overload. `verifying` is read as Encoding, but Encoding is written
// as `encoding`, its first name.
const Names<ClipStatus>& namesOf(ClipStatus) {
  using enum ClipStatus;
  static const Names<ClipStatus> names = {
      {Ready, "ready"},   {Previous, "previous"},   {Encoding, "encoding"},       {Done, "done"},
      {Failed, "failed"}, {Cancelled, "cancelled"}, {Interrupted, "interrupted"}, {Encoding, "verifying"}};
  return names;
}

const Names<TestState>& namesOf(TestState) {
  using enum TestState;
  static const Names<TestState> names = {
      {Queued, "queued"}, {Running, "running"}, {Ready, "ready"}, {Failed, "failed"}};
  return names;
}

const Names<ClipOrigin>& namesOf(ClipOrigin) {
  static const Names<ClipOrigin> names = {{ClipOrigin::Manual, "manual"}, {ClipOrigin::Watch, "watch"}};
  return names;
}

const Names<CopyState>& namesOf(CopyState) {
  static const Names<CopyState> names = {{CopyState::Copying, "copying"}, {CopyState::Done, "done"}};
  return names;
}

template <typename Value>
std::optional<Value> decode(const Json& json) {
  if constexpr (std::is_same_v<Value, CameraLog>) {
    return cameraLogNamed(jsonAs<QString>(json).value_or(""));
  } else if constexpr (std::is_enum_v<Value>) {
    for (const auto& [value, name] : namesOf(Value())) {
      if (json == name) return value;
    }
    return std::nullopt;
  } else {
    return jsonAs<Value>(json);
  }
}

template <typename Value>
Json encode(const Value& value) {
  if constexpr (std::is_enum_v<Value>) {
    // The result is used unchecked, so a value added to an enumeration needs a name in its table
    // before it is written.
    return std::ranges::find(namesOf(value), value, &Names<Value>::value_type::first)->second;
  } else {
    return value;
  }
}

Json encode(const QString& text) { return text.toStdString(); }

// As a plain function it wins over the template, which would need a `namesOf` table for the logs.
Json encode(CameraLog log) { return encode(cameraLogName(log)); }

Json encode(const QStringList& texts) {
  Json list = Json::array();
  for (const QString& text : texts) list.push_back(encode(text));
  return list;
}

Json encode(const QMap<QString, double>& figures) {
  Json object = Json::object();
  for (const auto [level, figure] : figures.asKeyValueRange()) {
    // Whole figures are written as integers: 3.0 becomes 3, while 2.5 is cut to 2, differs and
    // stays 2.5.
    const std::optional<qint64> whole = jsonAs<qint64>(figure);
    object[level.toStdString()] = whole && double(*whole) == figure ? Json(*whole) : Json(figure);
  }
  return object;
}

// Fills a record from wherever `take` finds the value of a key.
struct FieldReader {
  std::function<Json(const char* key)> take;

  // An optional is overwritten even when nothing is found, whereas the overload below keeps the
  // value the record came with.
  template <typename Value>
  void operator()(const char* key, std::optional<Value>& value) {
    value = decode<Value>(take(key));
  }
  template <typename Value>
  void operator()(const char* key, Value& value) {
    if (std::optional<Value> stored = decode<Value>(take(key))) value = std::move(*stored);
  }
  template <typename Value>
  void ifSet(const char* key, Value& value, const Value& = {}) {
    (*this)(key, value);
  }
};

struct FieldWriter {
  Json& object;

  template <typename Value>
  void operator()(const char* key, const std::optional<Value>& value) {
    if (value) (*this)(key, *value);
  }
  template <typename Value>
  void operator()(const char* key, const Value& value) {
    object[key] = encode(value);
  }
  template <typename Value>
  void ifSet(const char* key, const Value& value, const Value& unset = {}) {
    if (value != unset) (*this)(key, value);
  }
};

Json takeMember(Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return nullptr;
  // Moved out and erased, so that what is left at the end is what no field asked for.
  Json value = std::move(*found);
  object.erase(found);
  return value;
}

// Leaves in `object` the keys that the record does not know.
template <typename Record>
Record takeRecord(Json& object, Record record = {}) {
  FieldReader reader{[&](const char* key) { return takeMember(object, key); }};
  describe(record, reader);
  return record;
}

template <typename Record>
Json recordJson(const Record& record, const QByteArray& unknownKeys = {}) {
  // The unknown keys come first, so a known key of the same name is written over them. They must
  // be the text of an object, as `leftOver` makes it.
  Json object = unknownKeys.isEmpty() ? Json::object() : parseJson(unknownKeys);
  FieldWriter writer{object};
  describe(record, writer);
  return object;
}

QByteArray leftOver(const Json& object) {
  return object.empty() ? QByteArray() : QByteArray::fromStdString(object.dump());
}

// The objects of a list, each read by `read`.
template <typename List, typename Read>
List readList(Json list, Read read) {
  List records;
  if (!list.is_array()) return records;
  for (Json& element : list) {
    if (element.is_object()) records.push_back(read(element));
  }
  return records;
}

ClipList readClips(Json list) {
  return readList<ClipList>(std::move(list), [](Json& object) {
    auto clip = takeRecord<ClipItem>(object);
    if (clip.id.isEmpty()) clip.id = newId();
    object.erase("max_frames");  // an older version's limit on the job, which no longer applies
    clip.unknownKeys = leftOver(object);
    return makeClip(std::move(clip));
  });
}

TabRecord readTab(Json& object) {
  auto tab = takeRecord<TabRecord>(object);
  if (tab.id.isEmpty()) tab.id = newId();
  tab.resolution = resolutionSpec(tab.resolution).id;
  // Must precede `leftOver`: otherwise the clips would also be kept as unknown and `items` written
  // twice.
  tab.items = readClips(takeMember(object, "items"));
  tab.unknownKeys = leftOver(object);
  return tab;
}

NamedQueue readQueue(Json& object) {
  auto queue = takeRecord<NamedQueue>(object);
  queue.items = readClips(takeMember(object, "items"));
  return queue;
}

// What the stored preset lacks is taken from the watch tab.
WatchPreset readWatchPreset(Json object, const std::vector<TabRecord>& tabs) {
  const auto tab = std::ranges::find_if(tabs, &TabRecord::watch);
  return takeRecord(object, tab == tabs.end() ? WatchPreset() : presetOf(*tab));
}

// Lists are joined as text, so that the texts of clips can be kept from one save to the next. With thousands
// of clips that text has megabytes, so it is built in place.
template <typename List, typename Append>
void appendList(std::string& text, const List& list, Append appendElement) {
  text += '[';
  for (const auto& element : list) {
    // Elements end in a brace, so only at the start of the list is the last character '['. An
    // empty list gives [].
    if (text.back() != '[') text += ',';
    appendElement(element);
  }
  text += ']';
}

template <typename ClipText>
void appendWithItems(std::string& text, const Json& record, const ClipList& clips, ClipText textOf) {
  // Cuts the closing brace and goes on: {"name":"A"} becomes {"name":"A","items":[...]}. The
  // record must have a key, or the text would start with a comma.
  text += record.dump();
  text.pop_back();
  text += ",\"items\":";
  appendList(text, clips, [&](const Clip& clip) { text += textOf(clip); });
  text += '}';
}

std::string clipText(const Clip& clip) { return recordJson(*clip, clip->unknownKeys).dump(); }

std::string clipsText(const ClipList& clips) {
  std::string text;
  appendList(text, clips, [&](const Clip& clip) { text += clipText(clip); });
  return text;
}

std::string queuesText(const QList<NamedQueue>& queues) {
  std::string text;
  appendList(text, queues, [&](const NamedQueue& queue) {
    appendWithItems(text, recordJson(queue), queue.items, clipText);
  });
  return text;
}

Json settingsJson(const Settings& settings) {
  Json object = recordJson(settings);
  object["watch_preset"] = recordJson(settings.watchPreset);
  return object;
}

}  // namespace

SessionData readSession(const Store& store) {
  // An unreadable text becomes null, which the readers below turn into an empty list, tab 0 or a
  // setting's default.
  const auto load = [&](const char* key) { return parseJson(store.load(key)); };
  SessionData session;
  session.tabs = readList<std::vector<TabRecord>>(load("tabs"), readTab);
  session.current = jsonAs<qint64>(load("current_tab")).value_or(0);
  session.previousQueue = readClips(load("previous_queue"));
  session.savedQueues = readList<QList<NamedQueue>>(load("sessions"), readQueue);

  FieldReader reader{load};
  describe(session.settings, reader);
  // Comes after the tabs, which it may fall back on.
  session.settings.watchPreset = readWatchPreset(load("watch_preset"), session.tabs);
  return session;
}

ClipList readSingleQueue(const Store& store) { return readClips(parseJson(store.load("queue"))); }

Store::Values SessionEncoder::changes(const SessionData& stored, const SessionData& next) {
  Store::Values values;
  const bool tabsChanged = next.tabs != stored.tabs;
  if (tabsChanged) values["tabs"] = tabsText(next.tabs);
  // Written with the tabs too, so a changed list and the position in it go out in one set of
  // values.
  if (tabsChanged || next.current != stored.current) values["current_tab"] = std::to_string(next.current);
  if (next.previousQueue != stored.previousQueue) values["previous_queue"] = clipsText(next.previousQueue);
  if (next.savedQueues != stored.savedQueues) values["sessions"] = queuesText(next.savedQueues);

  const Json before = settingsJson(stored.settings), after = settingsJson(next.settings);
  // Compared as JSON, setting by setting: a new destination alone yields one key. `before` must
  // hold each key of `after`, since a const lookup adds none.
  for (const auto& [key, value] : after.items()) {
    if (value != before[key]) values[key] = value.dump();
  }
  return values;
}

std::string SessionEncoder::tabsText(const std::vector<TabRecord>& tabs) {
  // Texts not taken over below go away with `earlier`, so `known_` holds just the clips of the
  // newest tabs.
  ClipTexts earlier = std::exchange(known_, {});
  const auto keptText = [&](const Clip& clip) -> const std::string& {
    // Moves the entry without copying its text. A found text is reused as it is, so a clip must
    // not be altered in place after it was encoded.
    if (auto kept = earlier.extract(clip)) return known_.insert(std::move(kept)).position->second;
    return known_[clip] = clipText(clip);
  };
  std::string text;
  // Leaves an eighth for growth: after 8 MB, 9 MB are reserved, so the text seldom has to move
  // while it is built.
  text.reserve(lastLength_ + lastLength_ / 8);
  appendList(text, tabs, [&](const TabRecord& tab) {
    appendWithItems(text, recordJson(tab, tab.unknownKeys), tab.items, keptText);
  });
  lastLength_ = text.size();
  return text;
}

}  // namespace velmora
