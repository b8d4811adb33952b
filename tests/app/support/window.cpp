/*
 * Names are looked up in the tree of visible items and turned into window positions, to which
 * synthetic mouse events are sent. A lookup runs from find() through findInside() to
 * collectVisible(), whose order decides which of several matches wins. Clicks and hovers pass
 * through reach(), which waits for the item, draws, scrolls and only then measures, since each
 * step can move the item. An item that never comes, or stays disabled, ends in an exception that
 * names it.
 */
#include "app/support/window.h"

#include <QDir>
#include <QKeySequence>
#include <QQmlComponent>
#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace support {
namespace {

// Debug and info messages are only echoed. Any other kind marks the running test as failed without
// stopping it, apart from the two exceptions below.
void failOnWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) {
    std::cerr << message.toStdString() << '\n';
    return;
  }
  // The display-less platform announces every request to the window manager or the tray that it cannot pass
  // on.
  if (message.startsWith("This plugin does not support")) return;
  if (message.contains("systemTrayWindowChanged")) return;
  ADD_FAILURE() << message.toStdString();
}

// Parents come before their children, and a hidden item takes its whole subtree out of the search.
void collectVisible(QQuickItem& item, QList<QQuickItem*>& found) {
  if (!item.isVisible()) return;
  found << &item;
  QList<QQuickItem*> children = item.childItems();
  // Overlays go first, so an open menu wins over the page beneath it; the stable partition keeps
  // the order of the rest.
  std::stable_partition(children.begin(), children.end(),
                        [](QQuickItem* child) { return child->inherits("QQuickOverlay"); });
  // Later children of an overlay lie on top, so [menu, sheet] is searched as [sheet, menu].
  if (item.inherits("QQuickOverlay")) std::ranges::reverse(children);
  for (QQuickItem* child : children) collectVisible(*child, found);
}

QList<QQuickItem*> visibleItems(QQuickItem& root) {
  QList<QQuickItem*> found;
  collectVisible(root, found);
  return found;
}

// When the rest of the path is not inside one match, the search goes on with the next, so "Row >
// Delete" finds the first Row that has a Delete. Items without height are passed over even if they
// count as visible.
QQuickItem* findInside(QQuickItem& root, const QStringList& path) {
  if (path.isEmpty()) return &root;
  for (QQuickItem* item : visibleItems(root)) {
    const bool named = item->objectName() == path[0] || item->property("text").toString() == path[0] ||
                       item->property("tip").toString() == path[0];
    if (!named || item->height() <= 0) continue;
    if (QQuickItem* inner = findInside(*item, path.mid(1))) return inner;
  }
  return nullptr;
}

void scrollIntoView(const QQuickItem& item) {
  for (QQuickItem* frame = item.parentItem(); frame; frame = frame->parentItem()) {
    if (!frame->inherits("QQuickFlickable")) continue;
    const QRectF place = item.mapRectToItem(frame, item.boundingRect());
    // In a frame 400 high, an item from 500 to 540 scrolls by 140, and one from -30 to 10 by -30.
    // One that is too tall, from 50 to 600, scrolls by 50, which shows its top. Outer frames are
    // measured after the inner ones have moved.
    const double by = std::min(place.top(), std::max(0.0, place.bottom() - frame->height()));
    frame->setProperty("contentY", frame->property("contentY").toDouble() + by);
  }
}

}  // namespace

FailOnWarning::FailOnWarning() : previous_(qInstallMessageHandler(failOnWarning)) {}

FailOnWarning::~FailOnWarning() { qInstallMessageHandler(previous_); }

// The caller owns the window, and the engine must outlive it; the component is needed only for the
// creation.
std::unique_ptr<QQuickWindow> windowFrom(QQmlEngine& engine, const char* qml, const QVariantMap& properties) {
  QQmlComponent component(&engine);
  component.setData(qml, {});
  auto* const window = qobject_cast<QQuickWindow*>(component.createWithInitialProperties(properties));
  if (!window) throw std::runtime_error(component.errorString().toStdString());
  return std::unique_ptr<QQuickWindow>(window);
}

// `warnings_` is declared before `window_`, so its handler is in place before the window is shown.
WindowDriver::WindowDriver(QQuickWindow& window) : window_(window) {
  window.show();
  activate();
}

void WindowDriver::activate() const {
  window_.requestActivate();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window_, 60'000));
}

QQuickItem* WindowDriver::find(const QString& name) const {
  return findInside(*window_.contentItem(), name.split(" > "));
}

QQuickItem& WindowDriver::item(const QString& name) const {
  if (!waitUntil([&] { return find(name) != nullptr; })) {
    throw std::runtime_error(("No \"" + name + "\" among: " + texts().join(" | ")).toStdString());
  }
  return *find(name);
}

QStringList WindowDriver::texts(const QString& name) const {
  QStringList all;
  for (const QQuickItem* each : visibleItems(name.isEmpty() ? *window_.contentItem() : item(name))) {
    if (each->inherits("QQuickText")) all << each->property("text").toString();
  }
  all.removeAll(QString());
  return all;
}

testing::AssertionResult WindowDriver::shows(const QString& part) const {
  if (waitUntil([&] { return !texts().filter(part).isEmpty(); })) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "The window shows: " << texts().join(" | ").toStdString();
}

QPoint WindowDriver::pointIn(const QString& name, QPointF fraction) const {
  // The first call waits for the item. Drawing runs the event loop, which may replace or move the
  // item, so it is looked up again before it is measured.
  item(name);
  draw();
  const QQuickItem& target = item(name);
  return target.mapToScene({target.width() * fraction.x(), target.height() * fraction.y()}).toPoint();
}

QPoint WindowDriver::reach(const QString& name) const {
  if (!waitUntil([&] { return item(name).isEnabled(); })) {
    throw std::runtime_error(("\"" + name + "\" stays disabled").toStdString());
  }
  draw();
  scrollIntoView(item(name));
  return pointIn(name);
}

void WindowDriver::click(const QString& name, Qt::MouseButton button) const {
  QTest::mouseClick(&window_, button, {}, reach(name));
}

void WindowDriver::doubleClick(const QString& name) const {
  QTest::mouseDClick(&window_, Qt::LeftButton, {}, reach(name));
}

void WindowDriver::hover(const QString& name) const { QTest::mouseMove(&window_, reach(name)); }

void WindowDriver::drag(QPoint from, QPoint to) const {
  constexpr int STEPS = 4;
  QTest::mousePress(&window_, Qt::LeftButton, {}, from);
  // From (0, 0) to (100, 40) the pointer passes (25, 10), (50, 20) and (75, 30). Multiplying
  // before dividing makes the last step land exactly on `to`.
  for (int step = 1; step <= STEPS; ++step) QTest::mouseMove(&window_, from + (to - from) * step / STEPS);
  QTest::mouseRelease(&window_, Qt::LeftButton, {}, to);
}

void WindowDriver::press(const QString& keys) const { QTest::keySequence(&window_, QKeySequence(keys)); }

void WindowDriver::type(const QString& text) const {
  for (const QChar letter : text) QTest::keyClick(&window_, letter.toLatin1());
}

QImage WindowDriver::draw() const {
  QCoreApplication::processEvents();
  return window_.grabWindow();
}

void WindowDriver::screenshot(const QString& name) const {
  const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
  constexpr int LONGEST_ANIMATION_MS = 450;
  if (!folder.isEmpty()) QTest::qWait(LONGEST_ANIMATION_MS);
  // The frame is drawn even when no folder is set, so drawing warnings are caught in ordinary runs
  // too.
  const QImage picture = draw();
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  EXPECT_TRUE(picture.save(folder + '/' + name + ".png"));
}

}  // namespace support
