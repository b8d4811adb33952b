// The entry point of the application's tests: no display, no desktop services, and a home of their own.
#include <gmock/gmock.h>

#include <QApplication>

#include "support/files.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);

  const support::TempDir home;
  qputenv("HOME", home.path().c_str());
  qputenv("TMPDIR", home.path().c_str());
  qputenv("XDG_RUNTIME_DIR", home.path().c_str());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) qunsetenv(name);
  for (const char* bus : {"DBUS_SESSION_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS"}) qputenv(bus, "disabled:");
  qputenv("LC_ALL", "C.UTF-8");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");

  const QApplication application(argc, argv);
  QApplication::setApplicationName("Velmora");
  return RUN_ALL_TESTS();
}
