/*
 * Decodes one precinct into its bands and returns the offset of the next. open_precinct checks the
 * claimed size, shapes the bands and sets their truncation levels; the packets then fill them in
 * order. Within a packet the GCLIs must come first, because they tell how many data bits follow,
 * and separate signs last, because they depend on which coefficients are non-zero. decode_precinct
 * tries the kernels and turns to the bit reader when they return false; the other two entry points
 * use the bit reader directly.
 */
#include "codec/decoder.h"

#include <algorithm>
#include <array>
#include <bit>

#include "base/error.h"
#include "codec/decoder_kernels.h"

namespace vl {
namespace {

// Reads bits, most significant first, and fails at the end of the precinct.
class PrecinctBitReader {
 public:
  PrecinctBitReader(ByteView bytes, std::size_t first_byte, std::size_t end_byte)
      : bytes_(bytes), position_(8 * first_byte), end_(8 * end_byte) {}

  void skip(std::size_t count) {
    // Compares with what is left, so that a large count cannot wrap around. This needs position_
    // to stay at or below end_.
    if (count > end_ - position_) throw Error::format("Read of {} bits runs past the precinct", count);
    position_ += count;
  }

  // 1 to 64 bits.
  std::uint64_t read(unsigned count) {
    // The window may show bits from beyond the precinct, but skip then throws before they are
    // returned.
    const std::uint64_t bits = window() >> (64 - count);
    skip(count);
    return bits;
  }

  // Counts the ones before a zero and consumes that zero too: 1110 gives 3 and takes four bits.
  unsigned read_unary() {
    const unsigned ones = std::countl_one(window());
    if (ones > 31) throw Error("Unary code longer than 31");
    skip(ones + 1);
    return ones;
  }

  // Moves to a byte boundary and returns that byte's offset.
  std::size_t align() {
    // end_ is a multiple of 8, so rounding up cannot pass it.
    position_ = 8 * ceil_div(position_, 8);
    return position_ / 8;
  }

  // Using more than the declared bytes is an error, using fewer is not: with 5 of 8 used, the
  // remaining 24 bits are skipped.
  void close_sub_packet(std::size_t start, std::size_t declared, const char* name) {
    const std::size_t used = align() - start;
    if (used > declared) throw Error::format("{} sub-packet used {} of {} bytes", name, used, declared);
    skip(8 * (declared - used));
  }

 private:
  // The next 64 bits, with zeros after the last byte.
  std::uint64_t window() const {
    // Up to 7 bits of the first byte may be consumed already, so 64 bits can reach into a ninth
    // byte.
    std::array<std::uint8_t, 9> copy{};
    const ByteView rest = bytes_.subspan(position_ / 8);
    const std::uint8_t* next = rest.data();
    if (rest.size() < copy.size()) {
      std::ranges::copy(rest, copy.begin());
      next = copy.data();
    }
    const unsigned consumed = position_ % 8;
    // With 3 bits consumed, the ninth byte supplies its top 3. With none, it is shifted out
    // entirely.
    return load_be<std::uint64_t>(next) << consumed | next[8] >> (8 - consumed);
  }

  ByteView bytes_;
  std::size_t position_, end_;
};

// Short codes alternate around the prediction while the floor allows; longer ones only go up.
unsigned predicted_gcli(unsigned code, unsigned prediction, unsigned gtli) {
  // With a prediction of 5 and a gtli of 3, codes 0 to 4 give 5, 4, 6, 3 and 7, and code 5 gives 3
  // + 5 = 8. The prediction must not be below gtli, or the difference wraps.
  if (code > 2 * (prediction - gtli)) return gtli + code;
  return code % 2 == 0 ? prediction + code / 2 : prediction - (code + 1) / 2;
}

// Reads one packet, sub-packet by sub-packet.
class PacketDecoder {
 public:
  PacketDecoder(const PrecinctSource& source, const PacketInfo& packet, PrecinctBitReader& in,
                PrecinctBands& bands)
      : source_(source), packet_(packet), in_(in), bands_(bands) {}

  void decode() {
    const PacketLengths lengths = PacketLengths::from_bits(in_.read(8 * PACKET_HEADER_BYTES));
    if (lengths.raw) {
      read_sub_packet(&PacketDecoder::read_raw_gclis, lengths.gclis, "GCLI");
    } else {
      // The flags precede the GCLI codes but are needed alongside them. A second reader therefore
      // stays at the flags while in_ moves past them.
      flags_ = in_;
      for_each_band(&PacketDecoder::skip_flags);
      read_sub_packet(&PacketDecoder::read_coded_gclis, lengths.gclis, "GCLI");
    }
    read_sub_packet(&PacketDecoder::read_data, lengths.data, "data");
    if (header().separate_signs()) read_sub_packet(&PacketDecoder::read_signs, lengths.signs, "sign");
  }

 private:
  using LineStep = void (PacketDecoder::*)(std::size_t band, std::size_t row);

  const CodestreamHeader& header() const { return source_.format.header; }

  void for_each_band(LineStep step) {
    for (std::size_t band = packet_.first_band; band < packet_.end_band; ++band) {
      (this->*step)(band, packet_.row_of(source_.format.layout.bands[band]));
    }
  }

  void read_sub_packet(LineStep step, std::size_t declared, const char* name) {
    const std::size_t start = in_.align();
    for_each_band(step);
    in_.close_sub_packet(start, declared, name);
  }

  // Bit by bit, because an overrun names the size of the read.
  void skip_flags(std::size_t band, std::size_t) {
    if (!source_.header.mode(band).significance) return;
    for (std::size_t i = 0; i < source_.format.layout.bands[band].sig_groups; ++i) in_.skip(1);
  }

  void read_raw_gclis(std::size_t band, std::size_t row) {
    for (std::uint8_t& gcli : bands_[band].gclis(row)) gcli = in_.read(4);
  }

  void read_coded_gclis(std::size_t band, std::size_t row) {
    const bool has_flags = source_.header.mode(band).significance;
    const LineAbove above = source_.line_above(bands_, band, row);
    const unsigned gtli = bands_[band].gtli;
    const auto gclis = bands_[band].gclis(row);
    bool insignificant = false;
    for (std::size_t i = 0; i < gclis.size(); ++i) {
      // One flag covers Ss neighbouring groups and is read at the first of them.
      if (has_flags && i % header().Ss == 0) insignificant = flags_.read(1);
      const unsigned prediction = above.gclis ? std::max(above.gclis[i], above.floor) : gtli;
      if (insignificant) {
        // An insignificant group has no code of its own. It takes the prediction as it is, or
        // gtli, which leaves it without any planes.
        gclis[i] = header().Rm == 0 ? prediction : gtli;
      } else {
        // Predictions can climb from line to line, so the sum is capped to fit a byte.
        gclis[i] = std::min<unsigned>(predicted_gcli(in_.read_unary(), prediction, gtli), UINT8_MAX);
      }
    }
  }

  void read_data(std::size_t band, std::size_t row) {
    BandCoefficients& out = bands_[band];
    const auto gclis = out.gclis(row);
    const auto codes = out.coefficients(row);
    for (std::size_t i = 0; i < gclis.size(); ++i) {
      const unsigned planes = std::clamp<int>(gclis[i] - out.gtli, 0, MAX_LEVEL);
      // Unless signs have their own sub-packet, a group's four sign bits come just before its
      // planes. A group without planes has neither.
      const unsigned signs = planes > 0 && !header().separate_signs() ? in_.read(GROUP_SIZE) : 0;
      const std::uint64_t bits = planes > 0 ? in_.read(GROUP_SIZE * planes) : 0;
      for (std::size_t k = 0; k < GROUP_SIZE; ++k) {
        const unsigned column = GROUP_SIZE - 1 - k;
        std::uint32_t magnitude = 0;
        for (unsigned plane = 0; plane < planes; ++plane) {
          // Planes arrive highest first, four bits each, the first coefficient in the top bit.
          // With gtli 2 and two planes, 1000 0001 gives the magnitudes 8, 0, 0 and 4.
          magnitude |= (bits >> (GROUP_SIZE * plane + column) & 1) << (out.gtli + plane);
        }
        if (i * GROUP_SIZE + k < codes.size()) {
          codes[i * GROUP_SIZE + k] = (magnitude & MAGNITUDE_MASK) | (signs >> column & 1 ? SIGN_BIT : 0);
          out.overflowed |= magnitude > MAGNITUDE_MASK;
        } else if (magnitude != 0) {
          // In a band 6 wide, the second group has two coefficients with no place to go. The
          // non-zero ones are counted for read_signs.
          ++dropped_[band - packet_.first_band];
        }
      }
    }
  }

  void read_signs(std::size_t band, std::size_t row) {
    for (std::uint16_t& code : bands_[band].coefficients(row)) {
      // Zero coefficients have no sign bit, so the data must be complete before this runs.
      if (code != 0 && in_.read(1)) code |= SIGN_BIT;
    }
    // The dropped coefficients end the line's last group, so their signs come after all the
    // others.
    in_.skip(dropped_[band - packet_.first_band]);
  }

  const PrecinctSource& source_;
  const PacketInfo& packet_;
  PrecinctBitReader& in_;
  PrecinctBands& bands_;
  PrecinctBitReader flags_ = in_;
  // For each band, the non-zero coefficients past its width. They have sign bits too.
  std::array<unsigned, MAX_PACKET_BANDS> dropped_{};
};

// Also gives `bands` their shapes, and their truncation levels by `weight`.
PrecinctSource open_precinct(ByteView bytes, std::size_t offset, const StreamFormat& format,
                             const PrecinctBands* previous, BandWeight BandInfo::*weight,
                             PrecinctBands& bands) {
  if (format.header.Ng != GROUP_SIZE) {
    throw Error::format("Code group size {} is not supported", format.header.Ng);
  }
  const PrecinctHeader header = read_precinct_header(bytes, offset, format.layout.bands.size());
  // Keeps the precinct's end within `bytes`, as the reader's window requires.
  if (header.size() > bytes.size() - offset) {
    throw Error::format("Precinct at {} claims {} bytes, {} remain", offset, header.size(),
                        bytes.size() - offset);
  }
  shape_bands(bands, format.layout);
  for (std::size_t band = 0; band < bands.size(); ++band) {
    bands[band].gtli = truncation_level(format.layout.bands[band].*weight, header.pair);
    // Decoding only ever sets this flag, so it must be cleared for each precinct.
    bands[band].overflowed = false;
  }
  return {bytes, offset + header.header_len, offset + header.size(), header, format, previous};
}

// Returns the next precinct's offset.
std::size_t decode_plainly(const PrecinctSource& source, PrecinctBands& bands) {
  // One reader serves all packets, each starting where the one before it stopped.
  PrecinctBitReader in(source.bytes, source.first_packet, source.end);
  for (const PacketInfo& packet : source.format.layout.packets) {
    PacketDecoder(source, packet, in, bands).decode();
  }
  // The declared end, so bytes left over after the last packet are passed over.
  return source.end;
}

}  // namespace

std::size_t decode_precinct(ByteView bytes, std::size_t offset, const StreamFormat& format,
                            const PrecinctBands* previous, PrecinctBands& bands) {
  const PrecinctSource source = open_precinct(bytes, offset, format, previous, &BandInfo::weight, bands);
  return try_decode_packets(source, bands) ? source.end : decode_plainly(source, bands);
}

std::size_t decode_output_precinct(ByteView bytes, std::size_t offset, const StreamFormat& format,
                                   const PrecinctBands* previous, PrecinctBands& bands) {
  // The truncation levels follow from out_weight here, so the number of planes read for a group
  // can differ from decode_precinct's.
  return decode_plainly(open_precinct(bytes, offset, format, previous, &BandInfo::out_weight, bands), bands);
}

std::size_t decode_precinct_reference(ByteView bytes, std::size_t offset, const StreamFormat& format,
                                      const PrecinctBands* previous, PrecinctBands& bands) {
  return decode_plainly(open_precinct(bytes, offset, format, previous, &BandInfo::weight, bands), bands);
}

}  // namespace vl
