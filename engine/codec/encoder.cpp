/*
 * Turns one precinct's bands into bytes. The vector kernels try first, and if they decline, the
 * bands are quantised into a copy that the plain writer here serialises. That writer goes packet
 * by packet: it leaves room for the header, appends the GCLIs, the data and, if the format
 * separates them, the signs, then fills in the header from the lengths these returned.
 */
#include "codec/encoder.h"

#include <algorithm>

#include "base/error.h"
#include "codec/encoder_kernels.h"
#include "codec/precinct.h"

namespace vl {
namespace {

// Appends one sub-packet, most significant bit first.
class BitWriter {
 public:
  explicit BitWriter(Bytes& out) : out_(out), start_(out.size()) {}

  // Up to 16 bits.
  void write(std::uint32_t bits, unsigned count) {
    // Bits already sent stay in the upper part until they are shifted out. At most 7 wait between
    // calls, so 16 more fit easily, but `bits` must have nothing set above `count` or it would
    // spoil those waiting.
    pending_ = pending_ << count | bits;
    for (pending_count_ += count; pending_count_ >= 8; pending_count_ -= 8) {
      out_.push_back(pending_ >> (pending_count_ - 8) & 0xFF);
    }
  }

  // Pads the last byte with zeros and returns the number of bytes written.
  std::size_t finish() {
    // With 3 bits waiting this adds 5 zeros; with none waiting the outer remainder makes it 0
    // instead of 8.
    write(0, (8 - pending_count_) % 8);
    return out_.size() - start_;
  }

 private:
  Bytes& out_;
  std::size_t start_;
  std::uint32_t pending_ = 0;
  unsigned pending_count_ = 0;
};

// Taking the maximum first keeps the unsigned difference from wrapping: GCLI 2 under truncation
// level 5 gives 0 planes.
unsigned plane_count(unsigned gcli, unsigned gtli) { return std::max(gcli, gtli) - gtli; }

// One bit of each coefficient of a group, the first coefficient's on top.
unsigned plane_of(std::span<const std::uint16_t> codes, std::size_t group, unsigned bit) {
  unsigned plane = 0;
  for (std::size_t i = group * GROUP_SIZE; i < (group + 1) * GROUP_SIZE; ++i) {
    // A last group that runs past the line's width is filled up with zeros.
    plane = plane << 1 | (i < codes.size() ? codes[i] >> bit & 1 : 0);
  }
  return plane;
}

class PacketWriter {
 public:
  PacketWriter(const PrecinctBands& bands, const StreamFormat& format, const PacketInfo& packet)
      : bands_(bands), format_(format), packet_(packet) {}

  void append_to(Bytes& out) const {
    const std::size_t start = out.size();
    out.resize(start + PACKET_HEADER_BYTES);
    PacketHeader header{.raw = raw_is_shorter()};
    header.gcli_bytes = append_gclis(header.raw, out);
    header.data_bytes = append_data(out);
    if (format_.header.separate_signs()) header.sign_bytes = append_signs(out);
    // The address is taken only now, because the appends may have moved the buffer.
    store_packet_header(&out[start], header);
  }

 private:
  // Every sub-packet walks the lines through here, so their orders agree.
  template <typename Visit>
  void for_each_line(Visit visit) const {
    for (std::size_t band = packet_.first_band; band < packet_.end_band; ++band) {
      visit(bands_[band], packet_.row_of(format_.layout.bands[band]));
    }
  }

  bool raw_is_shorter() const {
    std::size_t groups = 0, unary_bits = 0;
    for_each_line([&](const BandCoefficients& band, std::size_t row) {
      for (const unsigned gcli : band.gclis(row)) {
        // Checked before any GCLI is written, as a larger one would overflow the raw form's four
        // bits.
        if (gcli > MAX_LEVEL) throw Error("GCLI exceeds four-bit width");
        ++groups;
        unary_bits += plane_count(gcli, band.gtli) + 1;
      }
    });
    return prefers_raw_gclis(groups, unary_bits);
  }

  std::size_t append_gclis(bool raw, Bytes& out) const {
    BitWriter writer(out);
    for_each_line([&](const BandCoefficients& band, std::size_t row) {
      for (const unsigned gcli : band.gclis(row)) {
        const unsigned length = plane_count(gcli, band.gtli) + 1;
        // Three planes give length 4 and 16 - 2 = 1110 in binary: a one for each plane, then the
        // closing zero.
        raw ? writer.write(gcli, 4) : writer.write((1u << length) - 2, length);
      }
    });
    return writer.finish();
  }

  std::size_t append_data(Bytes& out) const {
    constexpr unsigned SIGN_PLANE = 15;
    BitWriter writer(out);
    for_each_line([&](const BandCoefficients& band, std::size_t row) {
      const auto gclis = band.gclis(row);
      const auto codes = band.coefficients(row);
      for (std::size_t group = 0; group < gclis.size(); ++group) {
        if (gclis[group] <= band.gtli) continue;
        if (!format_.header.separate_signs()) writer.write(plane_of(codes, group, SIGN_PLANE), GROUP_SIZE);
        // GCLI 5 and truncation level 2 write bits 4, 3 and 2.
        for (unsigned bit = gclis[group]; bit-- > band.gtli;) {
          writer.write(plane_of(codes, group, bit), GROUP_SIZE);
        }
      }
    });
    return writer.finish();
  }

  std::size_t append_signs(Bytes& out) const {
    BitWriter writer(out);
    for_each_line([&](const BandCoefficients& band, std::size_t row) {
      for (const std::uint16_t code : band.coefficients(row)) {
        // A zero gets no sign, so the codes must already be quantised: leftover bits below the
        // truncation level would add signs that a reader doesn't expect.
        if (code & MAGNITUDE_MASK) writer.write(code & SIGN_BIT ? 1 : 0, 1);
      }
    });
    return writer.finish();
  }

  const PrecinctBands& bands_;
  const StreamFormat& format_;
  const PacketInfo& packet_;
};

}  // namespace

void write_precinct_packets(const PrecinctBands& bands, const StreamFormat& format, QuantPair pair,
                            Bytes& out) {
  const std::size_t start = begin_precinct(out, pair, bands.size());
  for (const PacketInfo& packet : format.layout.packets) PacketWriter(bands, format, packet).append_to(out);
  end_precinct(out, start, bands.size());
}

void encode_precinct(const PrecinctBands& source, const StreamFormat& format, QuantPair pair,
                     Quantizer quantizer, Bytes& out) {
  const std::size_t start = begin_precinct(out, pair, source.size());
  if (try_encode_packets(source, {format, pair, quantizer}, out)) {
    return end_precinct(out, start, source.size());
  }
  // Also drops the precinct's opening bytes, since write_precinct_packets begins the precinct
  // again.
  out.resize(start);
  PrecinctBands quantized;
  quantize_precinct_bands(source, format.layout, pair, quantizer, quantized);
  write_precinct_packets(quantized, format, pair, out);
}

}  // namespace vl
