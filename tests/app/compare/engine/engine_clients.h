// What the tests of the two engine clients share: a clip, the LUTs, and a hold on the real engine child.
#pragma once

#include <csignal>
#include <fstream>

#include "app/support/pictures.h"
#include "camera/clip.h"
#include "looks/lut_store.h"
#include "platform/locations.h"

namespace velmora {

class EngineClient : public testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(engineChild(), 0);
    EXPECT_THAT(support::files_in(temporaryRoot().toStdString()), testing::IsEmpty());
  }

  QString film(const std::string& name, const camera::Clip& clip = {}) const {
    return support::qpath(camera::write_clip(folder / name, clip));
  }

  void installRedLUT() {
    ASSERT_EQ(luts.install(support::writeCube(folder / support::NIKON_LUT_NAME, support::flatCube("1 0 0")),
                           CameraLog::NLog),
              std::nullopt);
  }

  // 0 when there is none.
  static pid_t engineChild() {
    pid_t child = 0;
    std::ifstream("/proc/thread-self/children") >> child;
    return child;
  }

  static void signalEngine(int number) {
    ASSERT_NE(engineChild(), 0);
    kill(engineChild(), number);
  }

  support::TempDir folder;
  LUTStore luts{support::qpath(folder / "state")};
};

}  // namespace velmora
