// A back end with a card, a Save-to folder and a clock of its own. Its engine is the real one behind a
// script, through which a test can hold a job or make it misbehave.
#pragma once

#include <filesystem>
#include <memory>

#include "app/support/qt.h"
#include "backend/backend.h"
#include "camera/clip.h"
#include "support/errors.h"
#include "support/files.h"

namespace velmora {

inline const std::string REFUSED = "That action is unavailable while processing.";

class BackendTest : public testing::Test {
 protected:
  using Names = std::vector<std::string>;

  BackendTest();

  // Closes the back end, if one is open, and starts another on the same state.
  void reopen();
  void send(const QString& action, QVariantMap payload = {});
  std::string refusal(const QString& action, const QVariantMap& payload = {});
  TamberState state() const { return backend->snapshot(); }
  ClipItem clip(int row) const { return *state().items.at(row); }
  // The current tab as "ready* done", a star marking the selected clips.
  QString statuses() const;

  // Each has a content of its own.
  void film(const Names& names, camera::Clip kind = {});
  void add(const std::filesystem::path& path);
  void filmAndAdd(const Names& names);
  void waitUntilIdle();
  void runBatch();
  // The files in the Save-to folder.
  Names outputs() const { return support::files_in(out); }

  // Shell commands to run before each `convert` or `rewrap`; $2 is the source and $3 the output.
  void beforeJobs(const std::string& commands);
  // Jobs wait before they begin, until they are released.
  void holdJobs();
  void releaseJobs();
  // The next job writes part of its output and hangs, deaf to every signal that can be ignored.
  void hangNextJob();
  // Waits for that job, and returns its process id.
  pid_t hungJob();
  // Probes fail unless a test asks for them, since they take longer than the jobs.
  void allowProbes() { support::write_text(folder / "probes", ""); }

  support::TempDir folder;
  std::filesystem::path card = folder / "card", out = folder / "out";
  Clock::time_point now;
  BackendOptions options;
  std::unique_ptr<Backend> backend;

 private:
  unsigned takes_ = 0;
};

}  // namespace velmora
