/*
 * Maps each target's name to its factory; no target is built here.
 */
#include "fuzz/app/targets.h"

namespace fuzz {

std::map<std::string, MakeTarget> targets() {
  return {{"previews", previewsTarget},
          {"cube", cubeTarget},
          {"answers", answersTarget},
          {"session", sessionTarget}};
}

}  // namespace fuzz
