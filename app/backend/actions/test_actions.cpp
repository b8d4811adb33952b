// Asking for test renders.
#include <QFileInfo>

#include "backend/actions/action.h"
#include "backend/clip_edits.h"
#include "model/job_rules.h"

namespace velmora {
namespace {

template <typename Row>
void overrideIfListed(QString& setting, const QString& id, const QList<Row>& catalogue) {
  // An id that is missing or not in the catalogue leaves the clip's own setting, rather than
  // refusing the action.
  if (findById(catalogue, id)) setting = id;
}

// The clip itself keeps its settings.
void testFrame(Services& services, const Payload& payload) {
  const Clip clip = services.session.clip(payload.text("id"));
  if (!clip) return;

  ClipItem job = *clip;
  overrideIfListed(job.format, payload.text("format"), FORMATS);
  overrideIfListed(job.resolution, payload.text("resolution"), MENU_RESOLUTIONS);
  overrideIfListed(job.profile, payload.text("profile"), PROFILE_SPECS);
  // The overrides may have turned the job into a rewrap, so the clip's own level is tried instead.
  // If it is a rewrap even then, no render starts.
  if (isRewrap(job)) job.profile = clip->profile;
  // A negative frame becomes 0.
  if (!isRewrap(job)) services.tests.start(job, std::max<qint64>(payload.number("frame"), 0));
}

bool needsTest(const ClipItem& clip) {
  const TestRender& test = clip.test;
  if (isRewrap(clip) || clip.proxyOf || isEncoding(clip)) return false;
  if (test.state == TestState::Queued || test.state == TestState::Running) return false;
  // A finished render still counts only if it was made at the clip's present level and its file
  // exists.
  return test.state != TestState::Ready || test.profile != clip.profile ||
         !QFileInfo::exists(test.output.value_or(""));
}

void testAll(Services& services, const Payload& payload) {
  const QSet<QString> ids = setOf(payload.texts("ids"));
  ClipList wanted;
  for (const Clip& clip : std::as_const(services.session.currentTab().items)) {
    // No ids means the whole tab. Unlike testFrame, this skips clips whose render is current or
    // under way.
    if ((ids.isEmpty() || ids.contains(clip->id)) && needsTest(*clip)) wanted << clip;
  }
  services.tests.enqueue(wanted);
}

}  // namespace

Actions testActions() { return {{"test_frame", testFrame}, {"test_all", testAll}}; }

}  // namespace velmora
