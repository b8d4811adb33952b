/*
 * Checks that the camera's metadata at the end of the moov turns into that of the other file type
 * and back, and that damaged tags are refused. Tests take the moov of a ClipBytes, rewrite it in
 * place and compare only the part from NCDT on, so differences elsewhere in the moov don't count.
 */
#include "movie/tags.h"

#include <gmock/gmock.h>

#include "clip_bytes.h"
#include "movie/movie.h"
#include "support/errors.h"

namespace vl {
namespace {

using namespace std::string_literals;
using support::error_of;
using testing::HasSubstr;

const std::string SENSITIVITY = "\0\0\x10\x20\0\7\0\x0c"s, PROFILE = "\2\0\0\x23\0\7\0\x6c"s;

// The camera's metadata, which ends the moov.
std::string metadata_of(const Bytes& moov) {
  return {moov.begin() + find_marker(moov, "NCDT").value(), moov.end()};
}

Bytes moov_of(const ClipBytes& clip) { return parse_movie(clip.file()).moov; }

std::string retagged(const ClipBytes& clip, FourCC codec) {
  Bytes moov = moov_of(clip);
  rewrite_clip_tags(moov, codec);
  return metadata_of(moov);
}

TEST(ClipTags, BecomeThoseOfTheOtherFileTypeAndComeBack) {
  Bytes moov = moov_of(ClipBytes());
  rewrite_clip_tags(moov, CODEC_NR3D);
  EXPECT_EQ(metadata_of(moov), metadata_of(moov_of(ClipBytes({.type = camera::FileType::R3d}))));

  ASSERT_TRUE(write_clip_name_tag(moov, "name"));
  rewrite_clip_tags(moov, CODEC_NRAW);
  // The way back clears the name again, but one flag byte stays set, so the expected clip is a
  // fresh one with that byte changed.
  const Damage flag_stays_set{"\0\0\0\x24\0\3\0\1"s, 9, "\1"};
  EXPECT_EQ(metadata_of(moov), metadata_of(moov_of(ClipBytes().damage(flag_stays_set))));
}

TEST(ClipTags, WhatIsNotUnderstoodIsLeftAsItIs) {
  EXPECT_THAT(retagged(ClipBytes({.iso = 1600}), CODEC_NR3D), HasSubstr(SENSITIVITY + std::string(12, '\0')));
  // With one byte changed, the value is no longer the known one, so N-LOG and, in the next case,
  // the ? must come through the conversion.
  EXPECT_THAT(retagged(ClipBytes().damage({PROFILE, 8 + 48, "\0"s}), CODEC_NR3D), HasSubstr("N-LOG"));
  EXPECT_THAT(retagged(ClipBytes().damage({"\xa8\1\x0c", 0, "?"}), CODEC_NR3D), HasSubstr("\x60\1\x0c\0?"s));
}

TEST(ClipTags, DamagedTagsAreRefused) {
  const std::string second_format_tag = "\0\0\0\x27\0\3"s, last_tag = "\2\0\0\xc0\0\7"s;
  // A size of 8 is a bare atom header, so no tags follow it. The target codec is the one the clip
  // already has, so damage is refused even with nothing to convert.
  const std::pair<std::vector<Damage>, std::string> cases[] = {
      {{{"NCTG", 0, "free"}}, "Nikon clip tags missing"},
      {{{"NCTG", -4, be32(8)}}, "Nikon format tags not found"},
      {{{second_format_tag, 5, "\x08"}}, "Unexpected Nikon format tag layout"},
      {{{last_tag, 7, "\x09"}}, "Nikon clip tags are truncated"},
      {{{"NCTG", -4, be32(100000)}}, "Truncated field"},
      {{{"NCTG", -4, be32(100000)}, {last_tag, 0, be32(0x523d) + "\0\7\1\0"s}}, "Truncated field"}};
  for (const auto& [damages, error] : cases) {
    ClipBytes clip;
    for (const Damage& damage : damages) clip.damage(damage);
    EXPECT_EQ(error_of([&] { retagged(clip, CODEC_NRAW); }), error);
  }
}

TEST(ClipTags, TheNameIsTheOriginalsAndFillsOnlyAnEmptySlot) {
  EXPECT_EQ(r3d_clip_name("/card/DSC_0001_VL-MQ.NEV"), "DSC_0001.R3D");
  EXPECT_EQ(r3d_clip_name("take.2.NEV"), "take.2.R3D");
  EXPECT_EQ(r3d_clip_name("\xff.NEV"), "CLIP.R3D");

  Bytes moov = moov_of(ClipBytes()), long_named = moov;
  // The rejected name leaves the slot empty, so the next call can still fill it; after that the
  // slot is taken.
  EXPECT_FALSE(write_clip_name_tag(moov, " \u00e9"));
  EXPECT_TRUE(write_clip_name_tag(moov, "my clip.R3D"));
  EXPECT_FALSE(write_clip_name_tag(moov, "other"));
  EXPECT_THAT(metadata_of(moov), HasSubstr("\1\0\0\x0e\x10\x56myclip.R3D\0\4\x10\xc1\0\xee\0\x90\0"s));
  // This copy was made before a name went in, so its slot is empty; 300 letters are cut to 200.
  EXPECT_TRUE(write_clip_name_tag(long_named, std::string(300, 'x')));
  EXPECT_THAT(metadata_of(long_named), HasSubstr("\xcc\x10\x56" + std::string(200, 'x') + "\0\4"s));
}

}  // namespace
}  // namespace vl
