/*
 * Writes a JSON snapshot of the Qt Quick windows and the model on a timer. The constructor starts
 * the timer only if the flag file exists, so without it the object does nothing. Each tick makes
 * `write` collect the values afresh and hand the whole text to `replaceFile`.
 */
#include "shell/window_trace.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWindow>

#include "platform/replace_file.h"

namespace velmora {
namespace {

QJsonArray windowStates() {
  QJsonArray states;
  for (const QWindow* window : QGuiApplication::topLevelWindows()) {
    // Menus and other widget windows are top-level windows too and are left out here.
    if (!window->inherits("QQuickWindow")) continue;
    states << QJsonObject{{"title", window->title()},
                          {"visible", window->isVisible()},
                          {"active", window->isActive()},
                          {"width", window->width()},
                          {"height", window->height()}};
  }
  return states;
}

}  // namespace

WindowTrace::WindowTrace(const TamberModel& model, const QString& programFolder)
    : model_(model), folder_(programFolder + "/QA/") {
  // Looked for once, so a flag file added later takes effect at the next start.
  if (!QFile::exists(folder_ + "enable-window-trace")) return;
  connect(&timer_, &QTimer::timeout, this, &WindowTrace::write);
  timer_.start(std::chrono::seconds(1));
}

void WindowTrace::write() const {
  const TamberState& state = model_.state();
  const QJsonObject trace{{"time", QDateTime::currentSecsSinceEpoch()},
                          {"windows", windowStates()},
                          {"clips", state.items.size()},
                          {"running", state.running},
                          {"scanning", state.scanning},
                          {"message", state.message},
                          {"error", state.error},
                          {"failure", model_.failure()}};
  replaceFile(folder_ + "window-live-state.json", QJsonDocument(trace).toJson());
}

}  // namespace velmora
