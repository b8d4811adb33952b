// A fuzz target feeds arbitrary bytes to one reader of outside data. The fuzzers and the replay test run the
// same targets.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/file.h"
#include "support/files.h"

namespace fuzz {

class Target {
 public:
  virtual ~Target() = default;

  // Small, sound inputs to start from.
  virtual std::vector<vl::Bytes> seeds() = 0;
  // Returns, whether the reader takes the input or refuses it. Whatever is thrown is a finding.
  virtual void run(vl::ByteView input) = 0;

 protected:
  // The only place where a target writes.
  const support::TempDir scratch_;
};

using MakeTarget = std::unique_ptr<Target> (*)();

// By name. The engine's targets and the application's each define it, for programs of their own.
std::map<std::string, MakeTarget> targets();

inline std::vector<vl::Bytes> text_seeds(std::initializer_list<std::string_view> texts) {
  std::vector<vl::Bytes> seeds;
  for (const std::string_view text : texts) seeds.push_back(vl::to_bytes(vl::as_bytes(text)));
  return seeds;
}

inline void require(bool kept, const std::string& promise) {
  if (!kept) throw std::logic_error("Broken promise: " + promise);
}

}  // namespace fuzz
