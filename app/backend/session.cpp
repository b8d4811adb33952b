/*
 * Keeps the tabs and clips in one structure filled from the store, and looks them up by id. Clip
 * lookups go through a remembered position that is checked against the data before use, so the
 * lists can be edited without telling the index. Telling compares the message and the error at its
 * start and end to decide which tab a new text belongs to.
 */
#include "backend/session.h"

#include <algorithm>

#include "backend/clip_edits.h"
#include "jobs/preflight.h"
#include "jobs/size_planner.h"
#include "model/ids.h"
#include "store/reservation.h"

namespace velmora {

Session::Session(BackendOptions options)
    : options_(std::move(options)), store_(options_.stateDir + "/session.sqlite") {
  data = store_.saved();
  connect(&store_, &SessionStore::saveFailed, this, [this](const QString& sentence) {
    error = sentence;
    // The store serves all the tabs, so its failure is tied to none of them.
    errorTab.clear();
    emit changed();
  });
}

Preflight Session::preflight(const TabRecord& tab) const {
  return velmora::preflight(tab.destination, options_.engine, workers_);
}

TabRecord* Session::tab(const QString& id) {
  const auto found = std::ranges::find(data.tabs, id, &TabRecord::id);
  return found == data.tabs.end() ? nullptr : &*found;
}

TabRecord* Session::findWatchTab() {
  const auto found = std::ranges::find_if(data.tabs, &TabRecord::watch);
  return found == data.tabs.end() ? nullptr : &*found;
}

TabRecord& Session::watchTab() {
  if (TabRecord* existing = findWatchTab()) return *existing;
  const WatchPreset& preset = settings().watchPreset;
  // Growing the vector may move the tabs, so pointers and references taken earlier from tab() or
  // currentTab() must not be used after this.
  TabRecord& tab = data.tabs.emplace_back(newTab("Watch folders", preset.profile, preset.destination));
  tab.resolution = preset.resolution;
  tab.format = preset.format;
  tab.watch = true;
  return tab;
}

Clip Session::clip(const QString& id) const {
  const std::optional<Place> place = locate(id);
  return place ? data.tabs[place->tab].items[place->row] : nullptr;
}

void Session::updateByIdentity(const QString& identity, const std::function<void(ClipItem&)>& change) {
  for (TabRecord& tab : data.tabs) {
    editClips(
        tab.items, [&](const ClipItem& clip) { return clip.identity == identity; }, change);
  }
}

Clip Session::firstClip(bool (*wanted)(const ClipItem&)) const {
  for (const TabRecord& tab : data.tabs) {
    for (const Clip& clip : tab.items) {
      if (wanted(*clip)) return clip;
    }
  }
  return nullptr;
}

std::optional<QString> Session::planFit(TabRecord& tab) const {
  // Free space is looked up only for the fit that depends on it, and an unknown amount counts as
  // 0.
  const qint64 freeBytes = tab.fit == FIT_FREE_SPACE ? preflight(tab).freeBytes.value_or(0) : 0;
  return velmora::planFit(tab, {settings().detailGuard, freeBytes});
}

void Session::planAndTell(TabRecord& tab) { message = planFit(tab).value_or(message); }

bool Session::recordUnsavedJob() {
  if (!unsavedJob) return true;
  if (!persistAtOnce()) return false;
  forgetRunningJob(options_.stateDir);
  releaseMarker(unsavedJob->marker, unsavedJob->token);
  unsavedJob.reset();
  return true;
}

Telling::Telling(Session& session, std::function<QString()> tabId)
    : session_(session),
      tabId_(std::move(tabId)),
      message_(session.message),
      error_(session.error),
      messageClaims_(session.messageClaims_),
      errorClaims_(session.errorClaims_) {}

Telling::~Telling() {
  // A nested Telling that has claimed the message raises the count. Say both start at 3: the inner
  // one sets messageTab and makes it 4, so the outer one finds 4 instead of 3 and leaves the tab
  // alone. The error is judged separately in the same way.
  if (session_.message != message_ && session_.messageClaims_ == messageClaims_) {
    session_.messageTab = tabId_();
    ++session_.messageClaims_;
  }
  if (session_.error != error_ && session_.errorClaims_ == errorClaims_) {
    session_.errorTab = tabId_();
    ++session_.errorClaims_;
  }
}

std::optional<Session::Place> Session::locate(const QString& id) const {
  if (const std::optional<Place> place = rememberedPlace(id)) return place;
  // One miss rebuilds the whole index, which also drops entries for clips that are gone. If the id
  // is still not found after that, no tab holds it.
  places_.clear();
  // Backwards, so that the first of two clips with one id is the one remembered.
  for (size_t tab = data.tabs.size(); tab-- > 0;) {
    const ClipList& clips = data.tabs[tab].items;
    for (qsizetype row = clips.size(); row-- > 0;) places_.insert(clips[row]->id, {tab, row});
  }
  return rememberedPlace(id);
}

std::optional<Session::Place> Session::rememberedPlace(const QString& id) const {
  const auto place = places_.constFind(id);
  if (place == places_.cend() || place->tab >= data.tabs.size()) return std::nullopt;
  // value() gives null for a row past the end, and comparing the id catches a clip that has moved
  // since it was indexed.
  const Clip there = data.tabs[place->tab].items.value(place->row);
  return there && there->id == id ? std::optional(*place) : std::nullopt;
}

TabRecord newTab(const QString& name, const QString& profile, const QString& destination) {
  return {.id = newId(), .name = name, .profile = profile, .destination = destination};
}

}  // namespace velmora
