/*
 * Checks the number texts that go into an OBJ file: a table of exact spellings, a sweep that reads
 * floats back bit for bit in value, a run under a locale with a decimal comma, and integers. The
 * functions tested append to a string, and FloatText wraps the float one for single values.
 */
#include "tools/meshexport/obj_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>

namespace rr {
namespace {

std::string FloatText(float value) {
    std::string text;
    AppendObjFloat(text, value);
    return text;
}

TEST(ObjNumbers, FloatsInTheirShortestForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {100000.0f, "100000"},
        {16777216.0f, "16777216"},
        {0.0001f, "0.0001"},
        {1e20f, "1e+20"},
        {1.5e-7f, "1.5e-07"},
        {0.3f, "0.3"},
        // The ends of the plain form: 1e-5 and the float below 1e15 in digits, past them an exponent.
        {1e-5f, "0.00001"},
        {-1e-5f, "-0.00001"},
        {std::nextafter(1e-5f, 0.0f), "9.999999e-06"},
        {std::nextafter(1e15f, 0.0f), "999999919882240"},
        {1e15f, "1e+15"},
        {-1e15f, "-1e+15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatText(c.value), c.text) << c.value;
    }
}

TEST(ObjNumbers, FloatsReadBackExactly) {
    // A spread of bit patterns over every exponent, both signs.
    for (uint32_t bits = 0; bits < 0x7f800000u; bits += 0x000f4243u) {
        for (uint32_t sign : {0u, 0x80000000u}) {
            const uint32_t pattern = bits | sign;
            float value;
            std::memcpy(&value, &pattern, sizeof value);
            const std::string text = FloatText(value);
            // Zero and minus zero compare equal here; the sign of zero is covered by the "-0"
            // entry in the table above.
            EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        }
    }
    // Tested by itself because the sweep's step may jump over it.
    const float largest = std::numeric_limits<float>::max();
    EXPECT_EQ(std::strtof(FloatText(largest).c_str(), nullptr), largest);
}

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(ObjNumbers, DecimalPointWhateverTheLocale) {
    // The locale takes ownership of the facet, so it needs no delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string text = FloatText(0.5f);
    // Put back before the check, so that later tests do not run with the comma.
    std::locale::global(previous);
    EXPECT_EQ(text, "0.5");
}

TEST(ObjNumbers, Integers) {
    std::string text;
    AppendObjInt(text, 1);
    text += ' ';
    // One more than the largest 32-bit signed integer, so a narrowing to int would show.
    AppendObjInt(text, 2147483648LL);
    EXPECT_EQ(text, "1 2147483648");
}

}  // namespace
}  // namespace rr
