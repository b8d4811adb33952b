// Prints the Highway targets that this CPU offers, and those of them that the vector kernels were compiled
// for: the ones that the randomised kernel tests hold to the plain reference here.
#include <hwy/targets.h>

#include <cstdint>
#include <cstdio>

int main() {
  std::printf("CPU:");
  for (std::int64_t targets = hwy::SupportedTargets(); targets != 0; targets &= targets - 1) {
    std::printf(" %s", hwy::TargetName(targets & -targets));
  }
  std::printf("\nkernels:");
  for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    std::printf(" %s", hwy::TargetName(target));
  }
  std::printf("\n");
}
