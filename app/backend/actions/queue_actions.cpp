// Which clips the current tab holds, and which of them are selected.
#include "backend/actions/action.h"
#include "backend/clip_edits.h"

namespace velmora {
namespace {

// The scan finds out which of the paths are folders, and intake records those in the tab: a path on a drive
// that does not answer must not hold up the window.
void add(Services& services, const Payload& payload) {
  // Intake gets the tab's id rather than its record, because the records lie in a vector and move
  // when tabs are added or closed.
  services.intake.add(services.session.currentTab().id, payload.texts("paths"), payload.texts("claims"));
}

void select(Services& services, const Payload& payload) {
  const QString id = payload.text("id");
  // Selecting is allowed during a batch, so the clip being compressed has to be left out here.
  const auto named = [&](const ClipItem& clip) { return clip.id == id && !isEncoding(clip); };
  editClips(services.session.currentTab().items, named, [&](ClipItem& clip) {
    clip.selected = payload.flag("selected");
    // Deselecting, or selecting a clip with no previous result, changes nothing but the selection.
    // Otherwise the clip is made ready again with its progress and time at zero.
    if (!clip.selected || !clip.previous()) return;
    clip.status = ClipStatus::Ready;
    clip.progress = clip.elapsed = 0;
    clip.note = "Recompression requested; a new file will be created.";
  });
}

template <typename Group>
void selectGroup(Services& services, Group group, bool selected) {
  // Clips already in the wanted state are not edited. std::invoke lets the group be a data member,
  // such as selected, or a member function.
  const auto changes = [&](const ClipItem& clip) {
    return clip.selected != selected && std::invoke(group, clip);
  };
  editClips(services.session.currentTab().items, changes, [&](ClipItem& clip) { clip.selected = selected; });
  // Blocks the automatic start even when no clip changed, as clear and loadQueue do too.
  services.autoStart.block();
  services.session.message =
      "Selection updated. Previously completed clips are never selected automatically.";
}

void selectPending(Services& services, const Payload&) { selectGroup(services, &ClipItem::pending, true); }

void selectRetry(Services& services, const Payload&) { selectGroup(services, &ClipItem::needsRetry, true); }

void deselectAll(Services& services, const Payload&) { selectGroup(services, &ClipItem::selected, false); }

void remove(Services& services, const Payload& payload) {
  const QSet<QString> ids = setOf(payload.texts("ids"));
  // Without ids the set is empty and no clip is removed.
  services.tests.discard(ids);
  services.session.currentTab().items.removeIf([&](const Clip& clip) { return ids.contains(clip->id); });
}

void clear(Services& services, const Payload&) {
  TabRecord& tab = services.session.currentTab();
  // Kept before dropClips empties the list, so that load can bring it back. Clearing an empty tab
  // must not overwrite the queue kept earlier: two clears in a row still leave the first one's
  // clips.
  if (!tab.items.isEmpty()) services.session.data.previousQueue = tab.items;
  dropClips(services, tab);
  services.autoStart.block();
}

void load(Services& services, const Payload&) {
  Session& session = services.session;
  // The clips dropped here do not become the previous queue, which stays as it was and can be
  // loaded again.
  dropClips(services, session.currentTab());
  session.currentTab().items = loadedCopies(session.data.previousQueue);
  session.message = "Previous queue loaded. Select clips to continue or recompress.";
}

}  // namespace

Actions queueActions() {
  // Adding and selecting work while the tab runs or waits; whatever changes the selection in bulk
  // or takes clips away does not.
  return {
      {"add", add},
      {"select", select},
      {"select_pending", selectPending, When::Editable},
      {"select_retry", selectRetry, When::Editable},
      {"deselect_all", deselectAll, When::Editable},
      {"remove", remove, When::Editable},
      {"clear", clear, When::Editable},
      {"load", load, When::Editable},
  };
}

}  // namespace velmora
