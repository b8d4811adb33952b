// How the clips of the current tab are compressed: level, resolution, file type and size target.
#include "backend/actions/action.h"
#include "backend/clip_edits.h"
#include "platform/backend_error.h"

namespace velmora {
namespace {

// Which clips a setting goes to. The one being compressed is never among them.
struct Scope {
  // An empty set is not the same as none: it matches no clip at all.
  std::optional<QSet<QString>> ids;  // else the whole tab
  bool withProxies = false;          // of the whole tab; a proxy's level and resolution are what make it one

  // Listed ids reach proxies as well; withProxies matters only when no ids are given.
  bool holds(const ClipItem& clip) const {
    return !isEncoding(clip) && (ids ? ids->contains(clip.id) : withProxies || !clip.proxyOf);
  }
};

// A payload without "ids" means the whole tab, whereas an empty list changes no clip and leaves
// the tab's own setting alone.
Scope listedOrAll(const Payload& payload) {
  const std::optional<QStringList> ids = payload.optionalTexts("ids");
  return ids ? Scope{setOf(*ids)} : Scope();
}

// The setting is a pointer to a member, so level, resolution and format share this one path. The
// history check comes after the assignment because it has to see the new value.
void setOnClips(Session& session, const Scope& scope, QString ClipItem::*setting, const QString& value) {
  editClips(session.currentTab().items, std::bind_front(&Scope::holds, &scope), [&](ClipItem& clip) {
    clip.*setting = value;
    checkAgainstHistory(clip, session.store().history());
  });
}

void setProfile(Services& services, const Payload& payload) {
  Session& session = services.session;
  TabRecord& tab = session.currentTab();
  const QString& level = payload.choice("profile", PROFILE_SPECS).id;
  const QStringList ids = payload.texts("ids");
  // Without ids the level becomes the default of both the tab and the application. The clips
  // already in the tab follow only if "all" is set, since the empty id set below matches none.
  if (ids.isEmpty()) tab.profile = session.settings().profile = level;
  if (tab.fit != FIT_OFF) {
    tab.fit = FIT_OFF;
    session.message = "Size target turned off: you chose levels yourself.";
  }
  setOnClips(session, payload.flag("all") ? Scope() : Scope{setOf(ids)}, &ClipItem::profile, level);
}

void setResolution(Services& services, const Payload& payload) {
  Session& session = services.session;
  const ResolutionSpec& resolution = payload.choice("resolution", MENU_RESOLUTIONS);
  const Scope scope = listedOrAll(payload);
  // Only a choice for the whole tab becomes the tab's own setting; one made for listed clips stays
  // with them.
  if (!scope.ids) session.currentTab().resolution = resolution.id;
  setOnClips(session, scope, &ClipItem::resolution, resolution.id);
  session.message = resolution.id == SAME
                        ? "Output keeps each clip’s own resolution."
                        : "Output: " + resolution.title +
                              ", still RAW. Clips already at or below that size keep their resolution.";
}

QString formatMessage(const FormatChoice& format) {
  if (format.id == SAME) return "Each clip keeps its own format.";
  return QString(
             "Clips are converted to %1 (.%2): the RAW values move to %1’s recording level and colour "
             "calibration, then are re-encoded.")
      .arg(format.title, format.id.toUpper());
}

void setFormat(Services& services, const Payload& payload) {
  Session& session = services.session;
  const FormatChoice& format = payload.choice("format", FORMATS);
  Scope scope = listedOrAll(payload);
  // Unlike level and resolution, the format does not make a clip a proxy, so proxies follow the
  // tab here.
  scope.withProxies = true;
  if (!scope.ids) session.currentTab().format = format.id;
  setOnClips(session, scope, &ClipItem::format, format.id);
  session.message = formatMessage(format);
}

void setFit(Services& services, const Payload& payload) {
  Session& session = services.session;
  TabRecord& tab = session.currentTab();
  const QString& target = payload.choice("fit", FIT_TARGETS).id;
  if (target == FIT_CUSTOM) {
    const qint64 bytes = payload.number("bytes");
    // Checked before anything is stored, so a refused size leaves the old target in force.
    // Missing, textual and negative sizes all end here, as does 0.5, which is cut to 0.
    if (bytes <= 0) throw BackendError("Enter a size target in GB or TB");
    tab.fitBytes = bytes;
  }
  tab.fit = target;
  if (target == FIT_OFF) {
    // Clears the mark on the clips that carry it, and leaves their levels as they are.
    editClips(tab.items, std::mem_fn(&ClipItem::fit), [](ClipItem& clip) { clip.fit = false; });
    session.message = "Size target off. Each clip keeps the level you chose.";
  } else {
    // The fallback text serves when planning returns no message.
    session.message = session.planFit(tab).value_or(
        "Size target set. Add clips and Velmora picks each clip’s level to fit.");
  }
}

}  // namespace

Actions levelActions() {
  // A level can be chosen while the batch runs, as Scope leaves out the clip being compressed. The
  // other three need a tab that neither runs nor waits.
  return {
      {"profile", setProfile},
      {"resolution", setResolution, When::Editable},
      {"format", setFormat, When::Editable},
      {"fit", setFit, When::Editable},
  };
}

}  // namespace velmora
