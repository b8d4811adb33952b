// What row kernels share. Highway compiles this header once for each target, hence the guard.
#if defined(VL_PLANES_LANES_INL) == defined(HWY_TARGET_TOGGLE)
#ifdef VL_PLANES_LANES_INL
#undef VL_PLANES_LANES_INL
#else
#define VL_PLANES_LANES_INL
#endif

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace vl::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Calls body(tag, x) for whole vectors of T while they fit below `count`, then for single lanes.
template <typename T, typename Body>
HWY_INLINE void for_each_vector(std::size_t count, Body body) {
  const hn::ScalableTag<T> whole;
  std::size_t x = 0;
  for (; x + hn::Lanes(whole) <= count; x += hn::Lanes(whole)) body(whole, x);
  for (; x < count; ++x) body(hn::CappedTag<T, 1>(), x);
}

// Whole samples from memory, as a vector of floats.
template <typename Tag>
HWY_INLINE auto load_floats(Tag d, const std::int32_t* samples) {
  return hn::ConvertTo(d, hn::LoadU(hn::RebindToSigned<Tag>(), samples));
}

// The sum is exact or errs towards zero, so only true halves reach the next whole number.
template <typename Vector>
HWY_INLINE Vector round_half_away(Vector values) {
  constexpr float JUST_BELOW_HALF = 0.49999997f;
  return hn::Trunc(values + hn::CopySignToAbs(hn::Set(hn::DFromV<Vector>(), JUST_BELOW_HALF), values));
}

}  // namespace vl::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif
