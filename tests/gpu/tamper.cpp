/*
 * Defines vlg_run and rz_run in front of the library's own. Each passes its arguments on
 * unchanged, lets the live Tamper read or alter the frame that came back, and returns the
 * library's result.
 */
#include "gpu/tamper.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {

[[maybe_unused]] const int ANY_DEVICE = ::setenv("VLG_DEVICE", "any", 1);
support::Tamper* active = nullptr;

// RTLD_NEXT finds the definition after this one; a plain call by name would enter the wrapper
// again. The unnamed first argument only supplies the function's type.
template <typename Function>
Function* from_library(Function*, const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// One pointer holds the live object, so only one can be in force at a time.
support::Tamper::Tamper() { active = this; }
support::Tamper::~Tamper() { active = nullptr; }

int32_t vlg_run(void* handle, int64_t groups, int64_t segs, int64_t pkts, uint32_t fs, int64_t gpp,
                int64_t spp, VlgFrame* frame) {
  const int32_t result = from_library(vlg_run, "vlg_run")(handle, groups, segs, pkts, fs, gpp, spp, frame);
  if (active) active->requantised(*frame);
  return result;
}

int32_t rz_run(void* handle, const RzPlan* plan, const Band* src_bands, const Comp* src_comps,
               const Band* dst_bands, const Comp* dst_comps, const uint32_t* plane_of, const int32_t* lox,
               const float* wx, const int32_t* loy, const float* wy, RzFrame* frame) {
  const int32_t result = from_library(rz_run, "rz_run")(handle, plan, src_bands, src_comps, dst_bands,
                                                        dst_comps, plane_of, lox, wx, loy, wy, frame);
  if (active) active->resized(*frame);
  return result;
}
