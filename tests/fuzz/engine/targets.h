// The engine's fuzz targets, and what they share.
#pragma once

#include <optional>

#include "base/error.h"
#include "fuzz/target.h"
#include "planes/remap.h"

namespace fuzz {

std::unique_ptr<Target> transcode_target();
std::unique_ptr<Target> planes_target();
std::unique_ptr<Target> movie_target();
std::unique_ptr<Target> requests_target();

// As from N-RAW to R3D NE. Made once, since that takes longer than running an input.
std::shared_ptr<const vl::RemapTables> level_change();

// An input that begins with `Knobs`, a struct of bytes that chooses the settings, and goes on with the data.
template <typename Knobs>
struct KnobsAndData {
  Knobs knobs;
  vl::ByteView data;

  static std::optional<KnobsAndData> of(vl::ByteView input) {
    if (input.size() < sizeof(Knobs)) return std::nullopt;
    return KnobsAndData{vl::load_le<Knobs>(input.data()), input.subspan(sizeof(Knobs))};
  }

  vl::Bytes bytes() const {
    vl::Bytes input(sizeof(Knobs));
    vl::store_le(input.data(), knobs);
    vl::append(input, data);
    return input;
  }
};

template <typename Choice, std::size_t N>
const Choice& pick(const Choice (&choices)[N], std::uint8_t knob) {
  return choices[knob % N];
}

// A result, or the sentence with which the engine refused. It has no other way to fail.
template <typename Result>
struct Outcome {
  std::optional<Result> result;
  std::string refusal;

  bool operator==(const Outcome&) const = default;
};

template <typename Action>
auto outcome_of(Action action) -> Outcome<decltype(action())> {
  try {
    return {action()};
  } catch (const vl::Error& error) {
    return {std::nullopt, error.what()};
  }
}

// False when the engine refused.
template <typename Action>
bool attempt(Action action) {
  return outcome_of([&] { return action(), true; }).result.has_value();
}

}  // namespace fuzz
