// The stored keys of each record, in one table for reading and writing alike. `fields(key, value)` names a
// key that is always written, unless its value is an empty optional; `fields.ifSet` names one that is left
// out while it has its default.
#pragma once

#include <concepts>
#include <type_traits>

#include "model/session_data.h"

namespace velmora {

// Lists the keys of each record once, so that reading and writing cannot drift apart. A `describe`
// overload hands pairs of key and member to `fields`, which is either a reader that fills the
// record or a writer that copies it into JSON. The concept lets one overload take the record as
// const for writing and as mutable for reading. A key may appear once per stored object, because
// reading a clip or tab takes it out.
template <typename Given, typename Record>
concept MaybeConst = std::same_as<std::remove_const_t<Given>, Record>;

void describe(MaybeConst<ProbeFigures> auto& probe, auto& fields) {
  fields("ratios", probe.ratios);
  fields("guarded", probe.guarded);
  fields("guard_steps", probe.guardSteps);
  fields("fourk", probe.fourk);
  fields("fixed", probe.fixed);
  fields("targets", probe.targets);
  fields("mbps", probe.mbps);
  fields("normal_source", probe.normalSource);
  // Left out at the value-initialised default, so a missing key must mean the same in a fresh
  // record.
  fields.ifSet("probe_failed", probe.failed);
  fields.ifSet("fixed_tried", probe.fixedTried);
  fields.ifSet("guard_tried", probe.guardTried);
}

void describe(MaybeConst<TestRender> auto& test, auto& fields) {
  fields.ifSet("test_state", test.state);
  fields("test_frame", test.frame);
  fields("test_start", test.start);
  fields("test_output", test.output);
  fields("test_note", test.note);
  fields("test_profile", test.profile);
  fields("test_format", test.format);
  fields("test_resolution", test.resolution);
  fields("test_key", test.key);
}

// A key newly named here no longer ends up in `unknownKeys`, where `readClips` keeps what this
// list doesn't take.
void describe(MaybeConst<ClipItem> auto& clip, auto& fields) {
  fields("id", clip.id);
  fields("source", clip.source);
  fields("identity", clip.identity);
  fields("bytes", clip.bytes);
  fields("mtime_ns", clip.mtimeNs);
  fields("subdir", clip.subdir);
  fields("origin", clip.origin);
  fields("codec", clip.codec);
  fields("width", clip.width);
  fields("height", clip.height);
  fields("frames", clip.frames);
  fields("duration", clip.duration);
  fields("fps", clip.fps);

  fields("profile", clip.profile);
  fields("resolution", clip.resolution);
  fields("format", clip.format);
  fields.ifSet("fit", clip.fit);
  fields("proxy_of", clip.proxyOf);

  fields("selected", clip.selected);
  fields("status", clip.status);
  fields("progress", clip.progress);
  fields("elapsed", clip.elapsed);
  fields("note", clip.note);
  fields("output", clip.output);
  fields("output_bytes", clip.outputBytes);
  fields("saving", clip.saving);
  fields("report", clip.report);
  fields("live_bytes", clip.liveBytes);
  fields("fps_now", clip.fpsNow);
  fields("resized", clip.resized);
  fields("verification", clip.verification);

  fields("thumb", clip.thumb);
  fields("thumb_log", clip.thumbLog);
  fields.ifSet("thumb_failed", clip.thumbFailed);
  // Both go into the clip's own object, so their keys must differ from the clip's, as
  // `test_profile` and `profile` do.
  describe(clip.probe, fields);
  describe(clip.test, fields);
}

// Without "items".
void describe(MaybeConst<TabRecord> auto& tab, auto& fields) {
  // `appendWithItems` adds the items after these keys and needs at least one of them to be
  // written.
  fields("id", tab.id);
  fields("name", tab.name);
  fields("profile", tab.profile);
  fields("destination", tab.destination);
  // The third argument is the value at which the key is left out. The reader ignores it and keeps
  // what a new record holds, so both must be the same.
  fields.ifSet("resolution", tab.resolution, SAME);
  fields.ifSet("format", tab.format, SAME);
  fields.ifSet("fit", tab.fit, FIT_OFF);
  fields.ifSet("fit_bytes", tab.fitBytes);
  fields.ifSet("proxy", tab.proxy);
  fields.ifSet("copy_others", tab.copyOthers);
  fields.ifSet("backup_raw", tab.backupRaw);
  fields.ifSet("roots", tab.roots);
  fields.ifSet("copy_state", tab.copyState);
  fields.ifSet("watch", tab.watch);
}

// Without "items".
void describe(MaybeConst<NamedQueue> auto& queue, auto& fields) {
  fields("name", queue.name);
  fields("saved_at", queue.savedAt);
}

// Nested under `watch_preset` when written, so these names may repeat those of the settings.
void describe(MaybeConst<WatchPreset> auto& preset, auto& fields) {
  fields("profile", preset.profile);
  fields("resolution", preset.resolution);
  fields("format", preset.format);
  fields("destination", preset.destination);
}

// Each is a key of the store itself. Without "watch_preset".
void describe(MaybeConst<Settings> auto& settings, auto& fields) {
  // No `ifSet` here: `changes` looks up each key in the old and the new JSON, so both must hold
  // it, even at its default.
  fields("profile", settings.profile);
  fields("destination", settings.destination);
  fields("verify_mode", settings.verifyMode);
  fields("restore", settings.restore);
  fields("keep_folders", settings.keepFolders);
  fields("keep_names", settings.keepNames);
  fields("detail_guard", settings.detailGuard);
  fields("watches", settings.watches);
}

}  // namespace velmora
