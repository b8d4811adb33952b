// The watch folders, their preset, and the automatic start.
#include "backend/actions/action.h"
#include "backend/clip_edits.h"
#include "platform/backend_error.h"
#include "platform/paths.h"

namespace velmora {
namespace {

// Handles the commands that edit the watch folders and their preset, and hands them out as a table
// from command name to function. Adding a folder and changing the preset both check their input
// before they write a setting, and refuse by throwing BackendError. Between them they keep input
// and output folders apart from both sides. No handler saves the session: Backend::command does
// that once the handler has returned.
bool overlap(const QString& a, const QString& b) { return a == b || liesInside(a, b) || liesInside(b, a); }

void setWatching(Services& services, const Payload& payload) {
  services.watchFolders.setEnabled(payload.flag("enabled"));
}

void addFolder(Services& services, const Payload& payload) {
  Settings& settings = services.session.settings();
  const QString folder = resolvedPath(payload.text("path"));
  if (!isFolder(folder)) throw BackendError("Choose an input folder");
  // The test works in both directions: with the output /v/out, the inputs /v and /v/out/day1 are
  // refused as well as /v/out itself.
  if (overlap(folder, resolvedPath(services.session.currentTab().destination))) {
    throw BackendError("Choose an input folder, not your output folder");
  }
  if (overlap(folder, resolvedPath(settings.watchPreset.destination))) {
    throw BackendError(
        "That folder holds the watch preset's Save to folder. Choose another input folder, or change Save to "
        "first.");
  }
  if (!settings.watches.contains(folder)) settings.watches << folder;
}

void removeFolder(Services& services, const Payload& payload) {
  services.session.settings().watches.removeAll(payload.text("path"));
}

// An absent id leaves the setting alone, so a payload may change just one choice. An unknown id
// throws before the assignment.
template <typename Row>
void takeChoice(QString& setting, const std::optional<QString>& id, const QList<Row>& catalogue,
                const char* refusal) {
  if (!id) return;
  if (!findById(catalogue, *id)) throw BackendError(refusal);
  setting = *id;
}

QString summaryOf(const WatchPreset& preset) {
  const ProfileSpec* level = findById(PROFILE_SPECS, preset.profile);
  const FormatChoice* format = findById(FORMATS, preset.format);
  return QString("%1, %2, file type %3")
      .arg(level ? level->code + ' ' + level->title : preset.profile, resolutionSpec(preset.resolution).title,
           format ? format->title : preset.format);
}

void setPreset(Services& services, const Payload& payload) {
  Session& session = services.session;
  // Works on a copy, so that a refusal at a later choice, say a bad format after a good profile,
  // leaves the stored preset as it was.
  WatchPreset preset = session.settings().watchPreset;
  takeChoice(preset.profile, payload.optionalText("profile"), VISIBLE_PROFILES,
             "Choose one of the four quality levels");
  takeChoice(preset.resolution, payload.optionalText("resolution"), MENU_RESOLUTIONS,
             "That resolution isn't available");
  takeChoice(preset.format, payload.optionalText("format"), FORMATS, "That file type isn't available");
  if (const std::optional<QString> path = payload.optionalText("destination")) {
    preset.destination = checkedDestination(*path, session.settings().watches,
                                            "Choose a Save to folder outside your watch folders");
  }

  session.settings().watchPreset = preset;
  // There may be no watch tab; the preset is stored all the same. An existing one has to follow
  // here, because Backend::command copies the watch tab's settings back over the preset when that
  // tab is current.
  if (TabRecord* tab = session.findWatchTab()) applyWatchPreset(*tab, preset, session.store().history());
  session.message = "Watch folders will use: " + summaryOf(preset) + '.';
}

void rescan(Services& services, const Payload&) { services.watchFolders.scanNow(); }

void cancelCountdown(Services& services, const Payload&) {
  services.autoStart.block();
  services.session.message =
      "Auto-start paused. Review the queue, then start manually or re-arm the listener.";
}

}  // namespace

Actions watchActions() {
  return {
      {"watch", setWatching},      {"watch_add", addFolder}, {"watch_remove", removeFolder},
      {"watch_preset", setPreset}, {"watch_rescan", rescan}, {"cancel_countdown", cancelCountdown},
  };
}

}  // namespace velmora
