/*
 * Drives a real back end through action commands, with a shell script in front of the real engine.
 * Tests steer the script through small files beside it, such as before-jobs, hold and probes.
 * Scans and jobs outlast the command that starts them, so add and waitUntilIdle poll snapshots
 * until the work is over.
 */
#include "backend_fixture.h"

#include "support/process.h"

namespace velmora {

namespace fs = std::filesystem;
using support::qpath;

BackendTest::BackendTest()
    : options{.stateDir = qpath(folder / "state"),
              .engine = qpath(folder / "engine"),
              .quitPatience = std::chrono::milliseconds(50),
              .now = [this] { return now; }} {
  // The script moves to its own folder so that the flag files need no path. It sources
  // before-jobs, which can therefore change the arguments or end the job, and its exec keeps the
  // process id for the engine.
  support::write_text(folder / "engine", R"(#!/bin/sh
cd "${0%/*}"
case $1 in
  convert|rewrap) [ ! -e before-jobs ] || . ./before-jobs ;;
  *) [ -e probes ] || exit 1 ;;
esac
exec ')" + support::built("velmora-engine").string() +
                                             "' \"$@\"\n");
  fs::permissions(folder / "engine", fs::perms::owner_all);
  fs::create_directory(card);
  fs::create_directory(out);
  reopen();
  send("destination", {{"path", qpath(out)}});
}

void BackendTest::reopen() {
  // Assigning alone would build the new back end while the old one was still open on the same
  // state.
  backend.reset();
  backend = std::make_unique<Backend>(options);
}

void BackendTest::send(const QString& action, QVariantMap payload) {
  payload["action"] = action;
  backend->command(payload);
}

std::string BackendTest::refusal(const QString& action, const QVariantMap& payload) {
  return support::error_of([&] { send(action, payload); });
}

QString BackendTest::statuses() const {
  static const QStringList names = {"ready",  "previous",  "encoding",   "done",
                                    "failed", "cancelled", "interrupted"};
  QStringList words;
  for (const Clip& clip : state().items) words << names[int(clip->status)] + (clip->selected ? "*" : "");
  return words.join(' ');
}

void BackendTest::film(const Names& names, camera::Clip kind) {
  for (const std::string& name : names) {
    kind.scene.seed = ++takes_;
    kind.type = name.ends_with(".R3D") ? camera::FileType::R3d : camera::FileType::NRaw;
    camera::write_clip(card / name, kind);
  }
}

void BackendTest::add(const fs::path& path) {
  send("add", {{"paths", QStringList{qpath(path)}}});
  ASSERT_TRUE(support::waitUntil([&] { return !state().scanning; }));
}

void BackendTest::filmAndAdd(const Names& names) {
  film(names);
  for (const std::string& name : names) add(card / name);
}

void BackendTest::waitUntilIdle() {
  ASSERT_TRUE(support::waitUntil([&] { return !state().engineBusy; }));
}

void BackendTest::runBatch() {
  send("start");
  waitUntilIdle();
}

void BackendTest::beforeJobs(const std::string& commands) {
  support::write_text(folder / "before-jobs", commands);
}

void BackendTest::holdJobs() {
  support::write_text(folder / "hold", "");
  beforeJobs("while [ -e hold ]; do sleep 0.02; done");
}

void BackendTest::releaseJobs() { fs::remove(folder / "hold"); }

void BackendTest::hangNextJob() {
  // Removing before-jobs lets later jobs run normally. Ignored signals stay ignored across exec,
  // so the sleep is deaf to them too, under the same process id. The mv keeps hungJob from reading
  // a half-written id.
  beforeJobs(
      R"(rm before-jobs; trap '' INT TERM HUP; echo partial > "$3"; echo $$ > pid; mv pid hung; exec sleep 600)");
}

pid_t BackendTest::hungJob() {
  EXPECT_TRUE(support::waitUntil([&] { return fs::exists(folder / "hung"); }));
  return std::stoi(support::read_text(folder / "hung"));
}

}  // namespace velmora
