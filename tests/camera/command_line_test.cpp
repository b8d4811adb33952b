/*
 * Runs the built velmora-camera program and checks its exit status and both output streams, for
 * help requests and for faulty arguments.
 */
#include <gtest/gtest.h>

#include "support/process.h"

namespace {

using support::Outcome;
using support::operator+;

Outcome camera(const support::Words& arguments) {
  return support::Process(support::Words{support::built("velmora-camera")} + arguments).finish();
}

TEST(CameraCommandLine, GivesItsHelpWhenAskedAndItsUsageOnAMistake) {
  for (const char* help : {"--help", "-h"}) {
    const Outcome asked = camera({help});
    EXPECT_EQ(asked.status, 0) << help;
    EXPECT_NE(asked.out.find("--frames N"), std::string::npos) << help;
    EXPECT_EQ(asked.err, "") << help;
  }
  // Giving no arguments is a mistake too, as is --frames on its own; the usage then goes to the
  // error stream alone.
  for (const support::Words& wrong : {support::Words{}, support::Words{"--frames", "3"}}) {
    const Outcome mistaken = camera(wrong);
    EXPECT_EQ(mistaken.status, 1);
    EXPECT_EQ(mistaken.out, "");
    EXPECT_NE(mistaken.err.find("--frames N"), std::string::npos);
  }
}

}  // namespace
