// What GoogleTest needs to work with Qt: readable strings in failures, and waiting on the event loop.
#pragma once

#include <gmock/gmock.h>

#include <QString>
#include <QTest>
#include <filesystem>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace support {

inline QString qpath(const std::filesystem::path& path) { return QString::fromStdString(path); }

// Runs the event loop until `done` holds. The limit only ends a test that has already failed.
template <typename Condition>
[[nodiscard]] bool waitUntil(Condition done) {
  return QTest::qWaitFor(done, 60'000);
}

}  // namespace support
