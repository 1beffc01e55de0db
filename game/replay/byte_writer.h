/*
 * Appends values to the caller's vector in the layout ByteReader expects. Nothing marks a value's
 * type, so the reader has to ask for the same kinds in the same order. The vector must outlive the
 * writer.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace rr::replay {

// Little-endian fixed-width values and LEB128 varints appended to a byte vector.
class ByteWriter {
  public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Byte(uint8_t value) { out_.push_back(value); }
    void Varint(uint64_t value) {
        // 300 is written as 0xAC 0x02: the cast keeps the low byte, whose top bit says that more
        // follows.
        while (value >= 0x80) {
            out_.push_back(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        out_.push_back(static_cast<uint8_t>(value));
    }
    void Signed(int64_t value) {
        // Zigzag keeps small negative numbers short: -1 becomes 1, 1 becomes 2, -2 becomes 3. The
        // left shift is done unsigned so that it cannot overflow.
        Varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
    }
    void Fixed64(uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
    }
    void Fixed32(uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
    }
    void Float(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Fixed32(bits);
    }
    void Double(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Fixed64(bits);
    }
    void Text(std::string_view text) {
        Varint(text.size());
        out_.insert(out_.end(), text.begin(), text.end());
    }

  private:
    std::vector<uint8_t>& out_;
};

}  // namespace rr::replay
