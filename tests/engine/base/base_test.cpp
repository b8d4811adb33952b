/*
 * Checks the edge cases of the base helpers: reads past the end, names already taken, values that
 * JSON cannot hold, texts that are not quite numbers, failures on two threads and the closing of a
 * channel. Expected failures are compared by their message, which error_of hands back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "base/byte_reader.h"
#include "base/channel.h"
#include "base/file.h"
#include "base/json.h"
#include "base/parallel.h"
#include "base/text.h"
#include "support/errors.h"
#include "support/files.h"

namespace vl {
namespace {

using support::error_of;

TEST(ByteReader, RefusesCountsThatWouldWrapAround) {
  const Bytes bytes = {1, 2, 3};
  ByteReader in(bytes, "cut off");
  EXPECT_EQ(in.u16(), 0x0102);
  // Two of the three bytes are read by now, so adding 2^64-1 to that count would wrap to 1 and
  // look in range. Both refusals must leave the position alone, or the last byte could not be read
  // as 3.
  EXPECT_EQ(error_of([&] { in.take(~std::uint64_t{0}); }), "cut off");
  EXPECT_EQ(error_of([&] { in.u16(); }), "cut off");
  EXPECT_EQ(in.u8(), 3);
}

TEST(File, NeverReplacesAnExistingName) {
  const support::TempDir folder;
  support::write_text(folder / "a", "first");
  support::write_text(folder / "b", "second");
  EXPECT_EQ(error_of([&] { File::create_new(folder / "a"); }), "File exists (os error 17)");
  EXPECT_EQ(error_of([&] { rename_exclusive(folder / "b", folder / "a"); }), "File exists (os error 17)");
  EXPECT_EQ(support::read_text(folder / "a"), "first");
}

TEST(Json, StaysParsableWhateverTheValue) {
  EXPECT_EQ(json_string("a\"\\\n\x01/é"), R"("a\"\\\n\u0001/é")");
  EXPECT_EQ(json_string("\xFF|\xE2\x82|\xED\xA0\x80"), "\"\uFFFD|\uFFFD|\uFFFD\uFFFD\uFFFD\"");
  EXPECT_EQ(json_number(1e-7), "0.0000001");
  EXPECT_EQ(json_number(25.0), "25");
  EXPECT_EQ(json_number(INFINITY), "null");
  EXPECT_EQ(json_number(NAN, 3), "null");
}

TEST(Text, NumbersMustBeWholeTextsInRange) {
  EXPECT_EQ(parse_number<std::uint8_t>("+255"), 255);
  EXPECT_EQ(parse_number<double>("1e1"), 10.0);
  for (const char* bad : {"", "+", "-1", "256", "1 ", " 1", "+-1"}) {
    EXPECT_FALSE(parse_number<std::uint8_t>(bad)) << bad;
  }
}

TEST(ParallelFor, ReportsTheLowestFailureWhicheverComesFirst) {
  std::atomic<bool> later_failed = false;
  // Index 0 spins until index 1 is about to fail, so the two bodies have to run at once; on a
  // single thread index 0 would wait for ever.
  const auto body = [&](std::size_t index, std::size_t) {
    if (index == 1) later_failed = true;
    while (!later_failed) std::this_thread::yield();
    throw Error::format("index {}", index);
  };
  EXPECT_EQ(error_of([&] { parallel_for(100, 2, body); }), "index 0");
}

TEST(Channel, ClosingReleasesASenderAndKeepsWhatWasSent) {
  Channel<int> channel(1);
  ASSERT_TRUE(channel.send(1));
  // The first send fills the single slot, so this one fails whether it is already waiting or
  // starts after close(). The thread is declared after the channel and therefore joins before the
  // channel is destroyed.
  std::jthread blocked([&] { EXPECT_FALSE(channel.send(2)); });
  channel.close();
  EXPECT_EQ(channel.receive(), 1);
  EXPECT_EQ(channel.receive(), std::nullopt);
}

}  // namespace
}  // namespace vl
