// A stored session, given as lines of "KEY JSON": read, resumed, planned, shown and stored again. No job
// is started, so the paths in it are only looked at.
#include <QCoreApplication>

#include "backend/snapshot.h"
#include "backend/start_up.h"
#include "fuzz/app/targets.h"

namespace fuzz {
namespace {

using namespace velmora;

// The line breaks sit in ordinary literals because a raw string would keep the backslash and the n
// as two characters.
constexpr std::string_view TABS =
    R"(tabs [{"id":"t","name":"Day 1","profile":"detail","destination":"/out","fit":"custom","fit_bytes":900,)"
    R"("proxy":true,"roots":["/card"],"items":[{"id":"a","source":"/card/A.NEV","identity":"ab","bytes":1000,)"
    R"("codec":"NRAW","width":6048,"height":3404,"frames":50,"duration":2,"fps":25,"profile":"max",)"
    R"("resolution":"4k","selected":true,"status":"ready","ratios":{"fine":0.7,"detail":0.5,"max":0.25},)"
    R"("guarded":{"max":0.3},"fourk":{"max":0.1},"fixed":{"max":0.2},"test_state":"ready","later":[1]},)"
    R"({"bytes":700,"frames":9,"selected":true,"status":"done","output_bytes":300,"thumb_log":"nlog"}]},)"
    R"({"watch":true,"copy_state":"copying","items":[{"status":"encoding","origin":"watch","progress":0.5}]}])"
    "\ncurrent_tab 0\nrestore true";
constexpr std::string_view SETTINGS =
    R"(profile "compact")"
    "\n"
    R"(verify_mode "fast")"
    "\n"
    R"(watches ["/card"])"
    "\n"
    R"(watch_preset {"profile":"fine","resolution":"same","format":"r3d","destination":"/out"})"
    "\n"
    R"(sessions [{"name":"Day 0","saved_at":1.5e9,"items":[{"bytes":5}]}])"
    "\n"
    R"(previous_queue [{"status":"failed","note":"?"}])"
    "\n"
    R"(queue [{"status":"verifying","bytes":1,"max_frames":3}])";

// Splits at the first space only, so spaces inside the JSON survive: "current_tab 0" gives the key
// current_tab and the value 0. Lines with no space or with one at the start are skipped, and a
// repeated key keeps its last value.
Store::Values valuesOf(const QByteArray& input) {
  Store::Values values;
  for (const QByteArray& line : input.split('\n')) {
    const qsizetype space = line.indexOf(' ');
    if (space > 0) values[line.first(space).toStdString()] = line.sliced(space + 1).toStdString();
  }
  return values;
}

// Goes through a new store each time, so no key from an earlier input can linger.
SessionData readValues(const Store::Values& values) {
  Store store(":memory:");
  store.save(values, {});
  return readSession(store);
}

// A new encoder and an empty first argument keep the result independent of earlier calls, which
// the comparison in the target relies on.
Store::Values storedForm(const SessionData& session) { return SessionEncoder().changes({}, session); }

// The back end needs one, and the replay test has its own.
std::unique_ptr<QCoreApplication> applicationIfNone() {
  // Qt keeps a reference to the count for as long as the application lives, so it must outlast
  // this function.
  static int argumentCount = 0;
  return qApp ? nullptr : std::make_unique<QCoreApplication>(argumentCount, nullptr);
}

class SessionTarget : public Target {
 public:
  std::vector<vl::Bytes> seeds() override { return text_seeds({TABS, SETTINGS}); }

  void run(vl::ByteView input) override {
    Session& session = services_.session;
    session.data = readValues(valuesOf(toByteArray(input)));
    // The copy errors lie outside the data replaced above and would otherwise carry over from the
    // previous input.
    session.copyErrors.clear();
    resumeSession(session);
    for (TabRecord& tab : session.data.tabs) session.planAndTell(tab);
    // This holds for input without any tabs too: reading or resuming has to supply one.
    require(!takeSnapshot(services_).tabs.isEmpty(), "there is a tab to show");

    const Store::Values stored = storedForm(session.data);
    // Compares stored forms rather than sessions, so the check covers just what the encoder
    // writes. It runs after resuming and planning, and so includes their changes.
    require(storedForm(readValues(stored)) == stored, "what is stored reads back the same");
  }

 private:
  // Declared before the services so that it is created first and destroyed last.
  const std::unique_ptr<QCoreApplication> application_ = applicationIfNone();
  // One back end serves all inputs: opening it takes far longer than reading a session.
  Services services_{{.stateDir = scratch_.path().c_str(), .engine = (scratch_ / "no-engine").c_str()}};
};

}  // namespace

std::unique_ptr<Target> sessionTarget() { return std::make_unique<SessionTarget>(); }

}  // namespace fuzz
