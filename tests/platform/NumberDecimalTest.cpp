#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <string>
#include <vector>

#include <QString>

#include "platform/NumberDecimal.h"

using namespace num::decimal;

// The quick roads of the decimal core (whole numbers, hundredths, rounding on
// the binary value, short texts, exact powers of ten) must give what the
// exact road gives, bit for bit, on the values the program handles and on any
// other.

namespace {

Decimal normalized(Decimal d)
{
    if (d.mantissa == 0)
        return {};
    while (d.mantissa % 10 == 0) {
        d.mantissa /= 10;
        ++d.exponent;
    }
    return d;
}

std::string show(Decimal d)
{
    return std::to_string(d.mantissa) + "e" + std::to_string(d.exponent);
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Lcg {
    std::uint64_t x;
    std::uint64_t next() { return x = x * 6364136223846793005ULL + 1442695040888963407ULL; }
};

// Magnitudes: every hundredth up to 1000 and around 1E6 and 1E8 (where the
// binary rounding stops), halves of the last place at 0..9 decimals with
// their neighbours, whole numbers near 1E15, the extremes, and any double.
std::vector<double> magnitudes()
{
    std::vector<double> v;
    for (std::int64_t c = 0; c <= 100000; ++c)
        v.push_back(double(c) / 100);
    for (std::int64_t c = 99990000; c <= 100010000; ++c)
        v.push_back(double(c) / 100);
    for (std::int64_t c = 9999990000; c <= 10000010000; c += 101)
        v.push_back(double(c) / 100);
    Lcg g{0x853C49E6748FEA9BULL};
    for (int i = 0; i < 10000; ++i) {
        const int d = int(g.next() % 10);
        const double half = (double(g.next() % 200000000u) + 0.5) / std::pow(10.0, d);
        v.push_back(half);
        v.push_back(std::nextafter(half, 0.0));
        v.push_back(std::nextafter(half, DBL_MAX));
        v.push_back(half * (1 + 1e-7));
        v.push_back(half * (1 - 1e-7));
    }
    for (double w = 999999999999000; w <= 1000000000001000; w += 0.5)
        v.push_back(w);
    for (int i = 0; i < 15000; ++i) {
        std::uint64_t bits = g.next() & 0x7FFFFFFFFFFFFFFFULL;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d))
            v.push_back(d);
        v.push_back(std::pow(10.0, double(g.next() % 40000u) / 1000.0 - 20.0));
    }
    for (double d : {0.0, DBL_MAX, DBL_MIN, 5e-324, 1e-15, 9.99999999999999e-16, 1e15, 1e13,
                     1e8, 99999999.995, 0.995, 2.675, 1.0049999999999999, 4503599627370495.5,
                     9007199254740993.0, 1e22, 1e23})
        v.push_back(d);
    return v;
}

} // namespace

TEST(NumberDecimal, QuickShortestDigitsAndRoundingEqualTheExactRoad)
{
    for (double m : magnitudes()) {
        for (int maxDigits : {15, 17})
            ASSERT_EQ(normalized(shortest(m, maxDigits, Road::Quick)),
                      normalized(shortest(m, maxDigits, Road::Exact)))
                << std::setprecision(17) << m << " " << maxDigits;
        for (int decimals = -1; decimals <= 9; ++decimals) {
            const Decimal quick = rounded(m, decimals, Road::Quick);
            const Decimal exact = rounded(m, decimals, Road::Exact);
            ASSERT_EQ(normalized(quick), normalized(exact))
                << std::setprecision(17) << m << " to " << decimals << " decimals: "
                << show(quick) << " against " << show(exact);
            for (bool negative : {false, true})
                ASSERT_TRUE(sameBits(toDouble(quick, negative, Road::Quick),
                                     toDouble(exact, negative, Road::Exact)))
                    << std::setprecision(17) << m << " to " << decimals;
        }
    }
}

// Any mantissa and exponent, within and far beyond a double's range: one
// division or multiplication by a power of ten gives what reading the text
// gives, and both saturate alike.
TEST(NumberDecimal, QuickConversionToDoubleEqualsTheExactRoad)
{
    Lcg g{0xDA942042E4DD58B5ULL};
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t r = g.next();
        const int width = int(g.next() % 65);
        Decimal d{width == 64 ? r : r & ((1ULL << width) - 1), int(g.next() % 801) - 400};
        if (i % 4 == 0)
            d.exponent = int(g.next() % 49) - 24;   // about the quick road's bounds
        const bool negative = g.next() % 2 == 0;
        ASSERT_TRUE(sameBits(toDouble(d, negative, Road::Quick), toDouble(d, negative, Road::Exact)))
            << show(d);
    }
    EXPECT_EQ(toDouble({1, 400}, false), DBL_MAX);
    EXPECT_EQ(toDouble({1, 400}, true), -DBL_MAX);
    EXPECT_TRUE(sameBits(toDouble({1, -400}, true), 0.0));
}

// Short texts are read as a whole number and a power of ten, long ones and
// those beyond a double's range by the standard conversion: the same value,
// the same end and the same answer whether a digit was there.
TEST(NumberDecimal, QuickReadingEqualsTheExactRoad)
{
    const char *tails[] = {"", " ", "x", ",5", ".5", "e", "E2", "e-3", "E+400", "e-400", "  7"};
    Lcg g{0x9E3779B97F4A7C15ULL};
    std::vector<std::string> texts = {"", "-", "+", ".", "-,", "0", "-0", "-0,0e5", "00000000000000000000000001",
                                      "1" + std::string(30, '0'), "0," + std::string(30, '0') + "1",
                                      "12345678901234567890123", "1e400", "-1e-400", "9007199254740993",
                                      "179769313486231580000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"};
    for (int i = 0; i < 200000; ++i) {
        std::string t = g.next() % 3 == 0 ? "-" : "";
        const int intDigits = int(g.next() % 24);
        const int fracDigits = int(g.next() % 26) - 1;   // -1: no separator
        const int zeros = int(g.next() % 4);
        for (int d = 0; d < intDigits; ++d)
            t += char('0' + (d < zeros ? 0 : g.next() % 10));
        if (fracDigits >= 0) {
            t += g.next() % 2 ? ',' : '.';
            for (int d = 0; d < fracDigits; ++d)
                t += char('0' + (d < zeros ? 0 : g.next() % 10));
        }
        texts.push_back(t + tails[g.next() % std::size(tails)]);
    }
    for (const std::string &t : texts) {
        const QString text = QString::fromLatin1(t);
        for (bool commaToo : {false, true}) {
            const Scan quick = read(text, 0, commaToo, Road::Quick);
            const Scan exact = read(text, 0, commaToo, Road::Exact);
            ASSERT_TRUE(sameBits(quick.value, exact.value))
                << t << ": " << std::setprecision(17) << quick.value << " against " << exact.value;
            ASSERT_EQ(quick.anyDigits, exact.anyDigits) << t;
            ASSERT_EQ(quick.end, exact.end) << t;
        }
    }
}
