#pragma once
// The decimal core under NumberText: one shortest-digits conversion, one
// rounding, one conversion back to a double and one number reader. Each has
// quick roads for the numbers the program mostly handles (whole numbers and
// hundredths, short texts, few decimals far from a half); Road::Exact skips
// them, so that tests can prove a quick road gives what the exact one gives.
#include <QStringView>
#include <cstdint>

namespace num::decimal {

enum class Road { Quick, Exact };

// A finite non-negative decimal mantissa * 10^exponent (at most 19 digits;
// trailing zeros of the mantissa allowed). Zero is mantissa 0.
struct Decimal {
    std::uint64_t mantissa = 0;
    int exponent = 0;
    friend bool operator==(const Decimal &, const Decimal &) = default;
};

// The shortest digits that read back as the finite non-negative magnitude;
// when those are more than maxDigits, the magnitude rounded to maxDigits
// significant digits (the mantissa may end in zeros: 12.5 can be 1250e-2).
Decimal shortest(double magnitude, int maxDigits, Road road = Road::Quick);
Decimal shortest(float magnitude, int maxDigits);

// The finite non-negative magnitude rounded half away from zero to the given
// decimals (negative: tens, hundreds, ...), on the digits of the text that
// numberText shows (15 significant digits; from 16 integer digits on the
// shortest ones), so 2.675 gives 2.68.
Decimal rounded(double magnitude, int decimals, Road road = Road::Quick);

// The double nearest to the decimal (negated when negative; zero is +0),
// saturated to the largest finite value or 0 when out of range.
double toDouble(Decimal d, bool negative, Road road = Road::Quick);

// The number at pos: sign, digits, a decimal separator ("." and, when
// commaToo, ","), digits, and an exponent only when digits follow the "E".
struct Scan {
    double value = 0;
    bool anyDigits = false;
    qsizetype end = 0;
};
Scan read(QStringView text, qsizetype pos, bool commaToo, Road road = Road::Quick);

} // namespace num::decimal
