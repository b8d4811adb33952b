// The uniform quantiser with the grain rule: a magnitude of `grain` 32nds of a step or more is kept as one
// step.

bool reaches_grain(uint magnitude, uint gtli, uint grain) { return 32 * magnitude >= grain << gtli; }

// Quantises one code group in place, leaving multiples of 2^gtli, and returns its GCLI.
uint quantise_group(uint magnitude[4], uint gtli, uint grain, uint* errors) {
  const uint largest = max(max(magnitude[0], magnitude[1]), max(magnitude[2], magnitude[3]));
  uint gcli = 32 - clz(largest);
  if (gtli > 0 && gcli <= gtli && largest > 0 && reaches_grain(largest, gtli, grain)) gcli = gtli + 1;
  if (gcli > 15) *errors |= VLG_ERR_TARGET_GCLI;

  for (uint j = 0; j < 4; ++j) {
    const uint value = magnitude[j];
    uint coded = gcli > gtli ? value : 0;
    if (gcli > gtli && gtli > 0) {
      const uint steps = ((value << (gcli - gtli + 1)) - value + (1u << gcli)) >> (gcli + 1);
      coded = (steps == 0 && gcli == gtli + 1 && reaches_grain(value, gtli, grain) ? 1 : steps) << gtli;
    }
    if (coded > 0x7FFF) *errors |= VLG_ERR_OVERFLOW;
    magnitude[j] = coded;
  }
  return gcli;
}
