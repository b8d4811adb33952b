// libFuzzer's entry points: FUZZER --target=NAME CORPUS [libFuzzer's options]. When CORPUS is a folder, the
// target's seeds are added to it; when it is a file, libFuzzer runs just that input.
#include <fmt/core.h>

#include <cstdlib>

#include "fuzz/target.h"

namespace {

std::unique_ptr<fuzz::Target> target;

fuzz::MakeTarget chosen_target(std::string_view option) {
  for (const auto& [name, make] : fuzz::targets()) {
    if (option == "--target=" + name) return make;
  }
  return nullptr;
}

void write_seeds(const vl::Path& corpus) {
  int number = 0;
  for (const vl::Bytes& seed : target->seeds())
    vl::write_file(corpus / fmt::format("seed-{}", ++number), seed);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  const std::span arguments(*argv, *argc);
  const fuzz::MakeTarget make = arguments.size() > 2 ? chosen_target(arguments[1]) : nullptr;
  if (!make) {
    fmt::print(stderr, "Usage: {} --target=NAME CORPUS [OPTIONS]\n", arguments[0]);
    std::exit(EXIT_FAILURE);
  }
  // The back end empties its temporary folders, which must not be those of a Velmora that is in use.
  static const support::TempDir home;
  for (const char* name : {"HOME", "TMPDIR"}) ::setenv(name, home.path().c_str(), /*replace=*/1);

  target = make();
  std::atexit([] { target.reset(); });  // while the statics that it has used still exist
  if (std::filesystem::is_directory(arguments[2])) write_seeds(arguments[2]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  target->run({data, size});
  return 0;
}
