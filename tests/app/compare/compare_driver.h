// Drives the compare window, and looks at the state behind it.
#pragma once

#include "app/support/window.h"
#include "compare/compare_view.h"

namespace velmora {

class CompareDriver : public support::WindowDriver {
 public:
  // At the size that the window takes on a large screen; that of the tests is small.
  explicit CompareDriver(QQuickWindow& window) : WindowDriver(window) { window.resize(1320, 960); }

  CompareView& view() const { return *window().property("view").value<CompareView*>(); }
  Comparison now() const { return view().now(); }

  // Until the pictures answer everything asked so far, including what their own arrival does to the layout.
  void awaitPair() const {
    const auto current = [this] {
      QCoreApplication::processEvents();
      return view().picturesCurrent();
    };
    do {
      ASSERT_TRUE(support::waitUntil(current));
      draw();
    } while (!current());
  }

  void clickAt(QPoint point) const { QTest::mouseClick(&window(), Qt::LeftButton, {}, point); }
};

}  // namespace velmora
