// Drives a real window as a user would. Any QML warning while a driver lives fails the test.
#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

#include "app/support/qt.h"

namespace support {

// Make one before the window, to catch the warnings of its creation too.
class FailOnWarning {
 public:
  FailOnWarning();
  FailOnWarning(const FailOnWarning&) = delete;
  FailOnWarning& operator=(const FailOnWarning&) = delete;
  ~FailOnWarning();

 private:
  QtMessageHandler previous_;
};

// A window from QML text, to try out views that are not windows themselves. Throws if the text is faulty.
std::unique_ptr<QQuickWindow> windowFrom(QQmlEngine& engine, const char* qml, const QVariantMap& properties);

// A `name` is an item's objectName, its text or its tooltip; "outer > inner" looks inside another item.
// Only visible items count, and of several the one in an open menu or sheet, else the first.
class WindowDriver {
 public:
  // Shows the window and gives it the keyboard.
  explicit WindowDriver(QQuickWindow& window);

  QQuickWindow& window() const { return window_; }
  // Gives it the keyboard again, after another window had it.
  void activate() const;
  // Null when there is none right now.
  QQuickItem* find(const QString& name) const;
  // Waits for the item; throws when it never comes.
  QQuickItem& item(const QString& name) const;
  // Every visible text, inside the named item or in the whole window.
  QStringList texts(const QString& name = {}) const;
  // Waits until a visible text contains `part`.
  [[nodiscard]] testing::AssertionResult shows(const QString& part) const;

  // These wait until the item is enabled, and scroll it into view.
  void click(const QString& name, Qt::MouseButton button = Qt::LeftButton) const;
  void doubleClick(const QString& name) const;
  void hover(const QString& name) const;
  // The window position at the given fractions of the item's width and height.
  QPoint pointIn(const QString& name, QPointF fraction = {0.5, 0.5}) const;
  void drag(QPoint from, QPoint to) const;
  // As in "Ctrl+Return".
  void press(const QString& keys) const;
  void type(const QString& text) const;

  // Draws a frame, so that layouts are up to date.
  QImage draw() const;
  // Also saves it as NAME.png in the folder $VELMORA_SCREENSHOTS, when that is set.
  void screenshot(const QString& name) const;

 private:
  QPoint reach(const QString& name) const;

  FailOnWarning warnings_;
  QQuickWindow& window_;
};

}  // namespace support
