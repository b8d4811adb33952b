// Runs the fuzz targets without a fuzzer: on their seeds, and on the inputs in findings/ that once broke
// them.
#include <gtest/gtest.h>

#include "fuzz/target.h"

namespace fuzz {
namespace {

using Replay = testing::TestWithParam<std::pair<const std::string, MakeTarget>>;

TEST_P(Replay, SurvivesSeedsAndFindings) {
  const auto& [name, make] = GetParam();
  const std::unique_ptr<Target> target = make();
  for (const vl::Bytes& seed : target->seeds()) EXPECT_NO_THROW(target->run(seed));

  const vl::Path findings = vl::Path(FINDINGS_FOLDER) / name;
  if (!exists(findings)) return;
  for (const std::string& file : support::files_in(findings)) {
    EXPECT_NO_THROW(target->run(vl::read_file(findings / file))) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(targets()),
                         [](const auto& info) { return info.param.first; });

}  // namespace
}  // namespace fuzz
