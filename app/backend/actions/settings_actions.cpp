// The options of the current tab and of the application.
#include "backend/actions/action.h"

namespace velmora {
namespace {

void setDestination(Services& services, const Payload& payload) {
  Settings& settings = services.session.settings();
  // A refused folder throws before the assignment, so the application and the tab both keep their
  // old one. What is stored is the path with its links resolved, and new tabs take it over from
  // the current tab.
  settings.destination = checkedDestination(payload.text("path"), settings.watches,
                                            "Choose an output folder outside your watch folders");
  services.session.currentTab().destination = settings.destination;
}

void setBackupRaw(Services& services, const Payload& payload) {
  // Belongs to the current tab alone; other tabs keep their own choice. A missing flag switches it
  // off.
  const bool on = services.session.currentTab().backupRaw = payload.flag("enabled");
  services.session.message =
      on ? "The original RAW files are also copied to an “Original RAW” folder and each copy "
           "is checked, so the card can be reused once the batch is done."
         : "Original RAW files are not copied.";
}

void setCopyOthers(Services& services, const Payload& payload) {
  // Like the raw backup, this is stored in the tab and not in the application's settings.
  const bool on = services.session.currentTab().copyOthers = payload.flag("enabled");
  services.session.message = on ? "After compressing, every other file in the added folders (photos, audio, "
                                  "sidecars) is copied with its folder structure and checked."
                                : "Only RAW clips are written.";
}

void setProxy(Services& services, const Payload& payload) {
  const bool on = services.session.currentTab().proxy = payload.flag("enabled");
  services.session.message =
      on ? "Each clip will also get a small HD proxy (still RAW) in a Proxy folder." : "Proxy copies off.";
}

void setRestore(Services& services, const Payload& payload) {
  // Applies to the whole application, whichever tab is current.
  services.session.settings().restore = payload.flag("enabled");
}

void setVerification(Services& services, const Payload& payload) {
  // An unknown mode is refused here, before the setting or the message changes.
  const VerifyMode& mode = payload.choice("mode", VERIFY_MODES);
  services.session.settings().verifyMode = mode.id;
  services.session.message = "Checking: " + mode.title + ". Files are identical in every setting.";
}

void setKeepFolders(Services& services, const Payload& payload) {
  // A missing flag, or one that is not a boolean, counts as on here, whereas most options in this
  // group take it as off.
  services.session.settings().keepFolders = payload.flag("enabled", true);
}

void setKeepNames(Services& services, const Payload& payload) {
  const bool on = services.session.settings().keepNames = payload.flag("enabled");
  services.session.message =
      on ? "Compressed clips keep the camera’s file names. Save them to their own folder, "
           "then relink in your editor."
         : "Compressed clips get a level suffix such as _VL-MQ.";
}

void setDetailGuard(Services& services, const Payload& payload) {
  Session& session = services.session;
  // On unless the payload says otherwise, as with keepFolders.
  const bool on = session.settings().detailGuard = payload.flag("enabled", true);
  session.message =
      on ? "Detail guard on: if a level's size would streak skin or fine texture, that clip keeps "
           "more detail and comes out larger."
         : "Detail guard off: every clip lands on its level's size.";
  // Guarded clips come out larger.
  if (!services.scheduler.busy()) session.planFit(session.currentTab());
}

}  // namespace

Actions settingsActions() {
  // The output folder is fixed while the current tab runs or waits, and the verification mode
  // while any batch runs. The rest may be changed at any time, and so carry no condition.
  return {
      {"destination", setDestination, When::Editable},
      {"backup_raw", setBackupRaw},
      {"copy_others", setCopyOthers},
      {"proxy", setProxy},
      {"restore", setRestore},
      {"verification", setVerification, When::Idle},
      {"keep_folders", setKeepFolders},
      {"keep_names", setKeepNames},
      {"detail_guard", setDetailGuard},
  };
}

}  // namespace velmora
