// The session as the store's keys and JSON texts.
#pragma once

#include <string>
#include <unordered_map>

#include "model/session_data.h"
#include "store/store.h"

namespace velmora {

// What is missing or of another type takes its default. There may be no tab, and `current` is unchecked.
SessionData readSession(const Store& store);
// The one queue of the versions before tabs.
ClipList readSingleQueue(const Store& store);

class SessionEncoder {
 public:
  // The keys whose values differ between the two, as they are in `next`.
  Store::Values changes(const SessionData& stored, const SessionData& next);

 private:
  // Holding the clip keeps its address from being used again.
  using ClipTexts = std::unordered_map<Clip, std::string>;

  std::string tabsText(const std::vector<TabRecord>& tabs);

  ClipTexts known_;  // of the tabs last encoded: a change to one clip does not encode the others again
  size_t lastLength_ = 0;
};

}  // namespace velmora
