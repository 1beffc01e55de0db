/*
 * Decodes a byte span from front to back, checking each read against the bytes left. Numbers are
 * all built from Byte, and Text adds a block copy after its length. A caller may run several reads
 * and test Failed() once, but has to test it before relying on a value. The span is not owned, so
 * its bytes must outlive the reader.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace rr::replay {

// Reads what ByteWriter writes. The first failure sticks: every later read gives 0 and Failed() stays
// true, with the offset and what was being read kept for the message.
class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // The message doubles as the failure flag, so Fail needs a non-empty text.
    bool Failed() const { return !problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    size_t FailedAt() const { return failedAt_; }
    size_t Offset() const { return offset_; }
    size_t Remaining() const { return bytes_.size() - offset_; }
    void Fail(const std::string& problem) {
        if (problem_.empty()) {
            problem_ = problem;
            failedAt_ = offset_;
        }
    }

    uint8_t Byte(const char* what) {
        if (Failed() || Remaining() < 1) {
            Fail(std::string("the data ends inside ") + what);
            return 0;
        }
        return bytes_[offset_++];
    }
    // Each byte carries seven bits, lowest group first, and its top bit says that another follows:
    // 0xAC 0x02 gives 44 + (2 << 7) = 300.
    uint64_t Varint(const char* what) {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t byte = Byte(what);
            if (Failed()) {
                return 0;
            }
            // Nine bytes fill bits 0 to 62, so the tenth has room for bit 63 only and must be 0 or
            // 1.
            if (shift == 63 && byte > 1) {
                break;
            }
            value |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) {
                return value;
            }
        }
        Fail(std::string("an overlong number in ") + what);
        return 0;
    }
    // Undoes the zigzag coding, where the lowest bit holds the sign: 4 gives 2, and 3 gives 1 ^ -1
    // = -2.
    int64_t Signed(const char* what) {
        const uint64_t raw = Varint(what);
        return static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
    }
    // A number that must lie in [min, max]; anything else fails naming `what`.
    uint64_t Bounded(const char* what, uint64_t min, uint64_t max) {
        const uint64_t value = Varint(what);
        // An out-of-range number gives min, but a failed read gives 0 even when min is higher. The
        // range failure is recorded at the offset just past the number.
        if (!Failed() && (value < min || value > max)) {
            Fail(std::string(what) + " is " + std::to_string(value) + ", outside " + std::to_string(min) +
                 ".." + std::to_string(max));
            return min;
        }
        return value;
    }
    int64_t SignedBounded(const char* what, int64_t min, int64_t max) {
        const int64_t value = Signed(what);
        if (!Failed() && (value < min || value > max)) {
            Fail(std::string(what) + " is " + std::to_string(value) + ", outside " + std::to_string(min) +
                 ".." + std::to_string(max));
            return min;
        }
        return value;
    }
    // If the data ends partway, the bytes already read stay in the result, so only Failed() tells.
    uint64_t Fixed64(const char* what) {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            value |= static_cast<uint64_t>(Byte(what)) << (8 * i);
        }
        return value;
    }
    uint32_t Fixed32(const char* what) {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= static_cast<uint32_t>(Byte(what)) << (8 * i);
        }
        return value;
    }
    float Float(const char* what) {
        const uint32_t bits = Fixed32(what);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    double Double(const char* what) {
        const uint64_t bits = Fixed64(what);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::string Text(const char* what, size_t maxLength) {
        const uint64_t length = Bounded(what, 0, maxLength);
        // The length is checked against the bytes left before the string is built, so a damaged
        // length cannot cause a large allocation or a read past the end. If Bounded has failed
        // already, its message is the one kept.
        if (Failed() || length > Remaining()) {
            Fail(std::string("the data ends inside ") + what);
            return {};
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
        offset_ += length;
        return text;
    }

  private:
    std::span<const uint8_t> bytes_;
    // Never passes bytes_.size(), so the unsigned subtraction in Remaining() cannot wrap.
    size_t offset_ = 0;
    std::string problem_;
    size_t failedAt_ = 0;
};

}  // namespace rr::replay
