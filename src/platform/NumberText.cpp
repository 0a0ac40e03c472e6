#include "NumberText.h"

#include "NumberDecimal.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace num {

namespace decimal {

namespace {

constexpr std::uint64_t Pow10Int[] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};
// Every power of ten up to 1E22 is exact in a double.
constexpr double Pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MaxMantissaDigits = 19;

int digitCount(std::uint64_t m)
{
    int n = 1;
    while (n < 20 && m >= Pow10Int[n])
        ++n;
    return n;
}

// The mantissa and exponent of the scientific text of std::to_chars
// ("d.ddde+XX").
Decimal fromScientific(const char *first, const char *last)
{
    Decimal d;
    int count = 0;
    const char *p = first;
    for (; p != last && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') {
            d.mantissa = d.mantissa * 10 + std::uint64_t(*p - '0');
            ++count;
        }
    int exp = 0;
    if (p != last)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exp);
    if (d.mantissa == 0)
        return {};
    d.exponent = exp - (count - 1);
    return d;
}

template <typename T> Decimal shortestDigits(T magnitude, int maxDigits)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    Decimal d = fromScientific(buf, r.ptr);
    if (d.mantissa != 0 && digitCount(d.mantissa) > maxDigits) {
        r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                          maxDigits - 1);
        d = fromScientific(buf, r.ptr);
    }
    return d;
}

// The value of a digit text ("123.45e-6") that the standard conversion
// reads correctly rounded; out of range it saturates by the decimal point's
// place (point: digits before it, after leading zeros).
double fromText(const std::string &text, long long point)
{
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range || !std::isfinite(v))
        v = point > 0 ? DBL_MAX : 0.0;
    return v;
}

// fromText for a decimal; out of line, as roundedOnText, so that the quick
// roads stay small enough to be inlined.
[[gnu::noinline]] double fromText(Decimal d)
{
    char digits[24];
    std::string text(digits, std::to_chars(digits, digits + sizeof digits, d.mantissa).ptr);
    const long long point = static_cast<long long>(text.size()) + d.exponent;
    text += 'e';
    text += std::to_string(d.exponent);
    return fromText(text, point);
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

Decimal shortest(double magnitude, int maxDigits, Road road)
{
    if (road == Road::Quick && maxDigits >= 15) {
        // Whole numbers below 1E15 have at most 15 digits: their own.
        if (magnitude < 1e15 && magnitude == std::trunc(magnitude))
            return {std::uint64_t(magnitude), 0};
        // Hundredths, as times and points are: when the value is the double
        // nearest to cents / 100, that decimal of at most 15 digits is the
        // only one of so few digits that reads as the value, so it is the
        // shortest text too.
        if (magnitude < 1e13) {
            const auto cents = std::uint64_t(std::llround(magnitude * 100));
            if (double(cents) / 100 == magnitude)
                return {cents, -2};
        }
    }
    return shortestDigits(magnitude, maxDigits);
}

Decimal shortest(float magnitude, int maxDigits)
{
    return shortestDigits(magnitude, maxDigits);
}

namespace {

// The digits of the text numberText shows, so that arithmetic noise such
// as 1.0049999999999999 rounds like the 1,005 it stands for. From 16
// integer digits on, the cap would alter whole digits, so there the exact
// shortest digits are kept.
[[gnu::noinline]] Decimal roundedOnText(double magnitude, int decimals, Road road)
{
    Decimal d = shortest(magnitude, 17, road);
    if (d.mantissa == 0)
        return {};
    const int count = digitCount(d.mantissa);
    if (count > 15 && count + d.exponent <= 15)
        d = shortest(magnitude, 15, road);
    // Half away from zero: the first digit dropped decides.
    const long long drop = -static_cast<long long>(decimals) - d.exponent;
    if (drop <= 0)
        return d;
    if (drop > MaxMantissaDigits)
        return {};
    const std::uint64_t unit = Pow10Int[drop];
    d.mantissa = d.mantissa / unit + (d.mantissa % unit >= 5 * Pow10Int[drop - 1] ? 1 : 0);
    d.exponent += int(drop);
    return d.mantissa == 0 ? Decimal{} : d;
}

} // namespace

Decimal rounded(double magnitude, int decimals, Road road)
{
    decimals = std::clamp(decimals, -400, 400);
    if (road == Road::Quick && decimals >= 0 && decimals <= 8) {
        // On the binary value instead of its decimal text: below 1E8 at the
        // scale of the last place, the text (15 significant digits, or the
        // shortest) lies within 1E-7 of the value there, so away from a half
        // both round to the same whole number of last places.
        const double scaled = magnitude * Pow10[decimals];
        if (scaled < 1e8) {
            const double whole = std::floor(scaled);
            const double frac = scaled - whole;
            if (std::fabs(frac - 0.5) > 1e-6)
                return {std::uint64_t(whole) + (frac > 0.5 ? 1 : 0), -decimals};
        }
    }
    return roundedOnText(magnitude, decimals, road);
}

double toDouble(Decimal d, bool negative, Road road)
{
    if (d.mantissa == 0)
        return 0.0;
    double v = 0;
    if (road == Road::Quick && d.mantissa <= (1ULL << 53) && d.exponent >= -22
        && d.exponent <= 22) {
        // Both factors are exact, so one division or multiplication gives
        // the correctly rounded value, as the conversion of the text does.
        v = d.exponent < 0 ? double(d.mantissa) / Pow10[-d.exponent]
                           : double(d.mantissa) * Pow10[d.exponent];
    } else {
        v = fromText(d);
    }
    if (v == 0)
        return 0.0;
    return negative ? -v : v;
}

Scan read(QStringView s, qsizetype pos, bool commaToo, Road road)
{
    Scan r;
    const qsizetype n = s.size();
    bool negative = false;
    if (pos < n && (s[pos] == u'+' || s[pos] == u'-')) {
        negative = s[pos] == u'-';
        ++pos;
    }
    // The significant digits as a whole number while they fit; those beyond
    // only count (and make the text itself the one to convert when any of
    // them is not zero).
    const qsizetype numberBegin = pos;
    std::uint64_t mantissa = 0;
    int significant = 0;   // leading zeros leave the mantissa 0 and are not counted
    long long exponent = 0;
    bool digitsLost = false;
    // A run of digits: a fraction digit kept lowers the exponent, an
    // integer digit beyond the mantissa raises it.
    const auto takeDigits = [&](bool fraction) {
        for (; pos < n; ++pos) {
            const unsigned digit = unsigned(s[pos].unicode()) - u'0';
            if (digit > 9)
                break;
            r.anyDigits = true;
            if (significant < MaxMantissaDigits) {
                mantissa = mantissa * 10 + digit;
                significant += mantissa != 0 ? 1 : 0;
                exponent -= fraction ? 1 : 0;
            } else {
                exponent += fraction ? 0 : 1;
                digitsLost = digitsLost || digit != 0;
            }
        }
    };
    takeDigits(false);
    qsizetype separator = -1;
    if (pos < n && (s[pos] == u'.' || (commaToo && s[pos] == u','))) {
        separator = pos++;
        takeDigits(true);
    }
    const qsizetype numberEnd = pos;
    if (!r.anyDigits) {
        r.end = pos;
        return r;
    }
    long long written = 0;
    if (pos < n && (s[pos] == u'E' || s[pos] == u'e')) {
        qsizetype p = pos + 1;
        bool expNegative = false;
        if (p < n && (s[p] == u'+' || s[p] == u'-')) {
            expNegative = s[p] == u'-';
            ++p;
        }
        if (p < n && isDigit(s[p])) {
            while (p < n && isDigit(s[p])) {
                // Far beyond any double's range; the cap keeps the arithmetic safe.
                if (written < 100000)
                    written = written * 10 + (s[p].unicode() - u'0');
                ++p;
            }
            if (expNegative)
                written = -written;
            pos = p;
        }
    }
    r.end = pos;
    if (mantissa == 0)
        return r;   // zero, whatever the exponent
    exponent += written;
    if (!digitsLost && road == Road::Quick) {
        // Beyond these bounds any mantissa overflows or underflows all the same.
        r.value = toDouble({mantissa, int(std::clamp(exponent, -1000000LL, 1000000LL))},
                           negative, road);
        return r;
    }
    // The digits as typed, for the standard conversion.
    std::string text;
    for (qsizetype i = numberBegin; i < numberEnd; ++i)
        text.push_back(i == separator ? '.' : char(s[i].unicode()));
    if (text.front() == '.')
        text.insert(text.begin(), '0');
    text += 'e';
    text += std::to_string(written);
    const double v = fromText(text, significant + exponent);
    r.value = v == 0 ? 0.0 : (negative ? -v : v);
    return r;
}

} // namespace decimal

namespace {

using decimal::Decimal;

// Not-a-number has no text of its own; infinities are written as the largest
// finite value so that every text we write reads back as a number.
template <typename T> T tameNonFinite(T value)
{
    if (std::isnan(value))
        return 0;
    if (std::isinf(value))
        return value > 0 ? std::numeric_limits<T>::max() : -std::numeric_limits<T>::max();
    return value;
}

// The digits of d at digits (room for 20), none for zero; point is set to
// the number of digits before the decimal point.
int decimalDigits(Decimal d, char *digits, int &point)
{
    if (d.mantissa == 0) {
        point = 0;
        return 0;
    }
    const int count = int(std::to_chars(digits, digits + 20, d.mantissa).ptr - digits);
    point = count + d.exponent;
    return count;
}

// Beyond 15 integer digits the digits would only be padding zeros, and below
// 1E-15 only leading zeros, so such values are written with an exponent.
constexpr int MaxFixedIntegerDigits = 15;
constexpr int MinFixedPoint = -14;   // 0,000000000000001

// The text of d, written at out.
char *layoutBytes(Decimal d, char *out)
{
    char digits[24];
    int point = 0;
    int count = decimalDigits(d, digits, point);
    while (count > 0 && digits[count - 1] == '0')
        --count;
    if (count == 0) {
        *out++ = '0';
        return out;
    }
    const auto copy = [&out](const char *from, int n) {
        std::memcpy(out, from, std::size_t(n));
        out += n;
    };
    const auto zeros = [&out](int n) {
        std::memset(out, '0', std::size_t(n));
        out += n;
    };
    if (point > MaxFixedIntegerDigits || point < MinFixedPoint) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = ',';
            copy(digits + 1, count - 1);
        }
        const int exp = point - 1;
        *out++ = 'E';
        *out++ = exp < 0 ? '-' : '+';
        const int a = std::abs(exp);
        if (a < 10)
            *out++ = '0';
        out = std::to_chars(out, out + 8, a).ptr;
    } else if (point <= 0) {
        *out++ = '0';
        *out++ = ',';
        zeros(-point);
        copy(digits, count);
    } else if (point >= count) {
        copy(digits, count);
        zeros(point - count);
    } else {
        copy(digits, point);
        *out++ = ',';
        copy(digits + point, count - point);
    }
    return out;
}

// The shortest text of value (at most maxDigits significant digits), "-"
// before a negative one; negative zero, and anything that came out as zero,
// has no sign.
template <typename T> char *plainBytes(T value, int maxDigits, char *out)
{
    value = tameNonFinite(value);
    const Decimal d = decimal::shortest(std::fabs(value), maxDigits);
    if (value < 0 && d.mantissa != 0)
        *out++ = '-';
    return layoutBytes(d, out);
}

// A number text with a blank in front unless it is negative.
template <typename T> QString signPlaceText(T value, int maxDigits)
{
    char text[NumberTextBytes + 1];
    const char *end = plainBytes(value, maxDigits, text + 1);
    char *begin = text + 1;
    if (*begin != '-')
        *--begin = ' ';
    return QString::fromLatin1(begin, qsizetype(end - begin));
}

template <typename T> QString plainText(T value, int maxDigits)
{
    char text[NumberTextBytes];
    const char *end = plainBytes(value, maxDigits, text);
    return QString::fromLatin1(text, qsizetype(end - text));
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

qsizetype skipBlanks(QStringView text, qsizetype pos)
{
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    return pos;
}

template <typename Int> Int saturate(double rounded)
{
    if (std::isnan(rounded))
        return 0;
    if (rounded >= double(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (rounded <= double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return Int(rounded);
}

} // namespace

double numericValue(QStringView text)
{
    return decimal::read(text, skipBlanks(text, 0), false).value;
}

bool typedNumber(QStringView text, double *value)
{
    const decimal::Scan r = decimal::read(text, skipBlanks(text, 0), false);
    if (value)
        *value = r.value;
    return r.anyDigits;
}

double decimalCommaValue(QStringView text, bool *ok)
{
    const decimal::Scan r = decimal::read(text, skipBlanks(text, 0), true);
    if (ok)
        *ok = r.anyDigits && skipBlanks(text, r.end) == text.size();
    return r.value;
}

QString plainNumberText(double value)
{
    return plainText(value, 15);
}

QString plainNumberTextSingle(float value)
{
    return plainText(value, 7);
}

QString numberText(double value)
{
    return signPlaceText(value, 15);
}

QString numberTextSingle(float value)
{
    return signPlaceText(value, 7);
}

QString numberLine(double value)
{
    char text[NumberTextBytes];
    const char *end = numberLineBytes(value, text);
    return QString::fromLatin1(text, qsizetype(end - text));
}

char *plainNumberBytes(double value, char *out)
{
    return plainBytes(value, 15, out);
}

char *plainNumberBytesSingle(float value, char *out)
{
    return plainBytes(value, 7, out);
}

char *numberLineBytes(double value, char *out)
{
    // The plain text one place on, then its sign or a blank in front.
    char *end = plainNumberBytes(value, out + 1);
    if (out[1] == '-') {
        std::memmove(out, out + 1, std::size_t(end - out - 1));
        --end;
    } else {
        out[0] = ' ';
    }
    *end++ = ' ';
    return end;
}

qsizetype appendFormatNumber(QString &line, double value, QStringView pattern)
{
    // Split the pattern into literal prefix, placeholders and literal suffix.
    const auto isPlaceholder = [](QChar c) { return c == u'#' || c == u'0' || c == u'.'; };
    qsizetype begin = 0;
    while (begin < pattern.size() && !isPlaceholder(pattern[begin]))
        ++begin;
    qsizetype end = begin;
    while (end < pattern.size() && isPlaceholder(pattern[end]))
        ++end;
    const QStringView prefix = pattern.left(begin);
    const QStringView body = pattern.mid(begin, end - begin);
    const QStringView suffix = pattern.mid(end);

    const qsizetype dot = body.indexOf(u'.');
    const QStringView intPart = dot < 0 ? body : body.left(dot);
    const int decimals = dot < 0 ? 0 : int(body.size() - dot - 1);
    const qsizetype firstZero = intPart.indexOf(u'0');
    const int minIntDigits = firstZero < 0 ? 0 : int(intPart.size() - firstZero);

    value = tameNonFinite(value);
    const Decimal d = decimal::rounded(std::fabs(value), decimals);
    char digits[24];
    int point = 0;
    const int count = decimalDigits(d, digits, point);
    const bool minus = value < 0 && count > 0;
    const int intDigits = std::max(point, 0);
    const int intLen = std::max(intDigits, minIntDigits);
    const qsizetype length = prefix.size() + (minus ? 1 : 0) + intLen
                             + (decimals > 0 ? 1 + decimals : 0) + suffix.size();

    const qsizetype before = line.size();
    line.resize(before + length);
    QChar *out = line.data() + before;
    out = std::copy(prefix.begin(), prefix.end(), out);
    if (minus)
        *out++ = u'-';
    // Digits past the mantissa's are zeros.
    const auto digitAt = [&](int i) {
        return QLatin1Char(i >= 0 && i < count ? digits[i] : '0');
    };
    for (int j = intDigits; j < intLen; ++j)
        *out++ = u'0';
    for (int i = 0; i < intDigits; ++i)
        *out++ = digitAt(i);
    if (decimals > 0) {
        *out++ = u',';
        for (int j = 0; j < decimals; ++j)
            *out++ = digitAt(point + j);
    }
    std::copy(suffix.begin(), suffix.end(), out);
    return length;
}

QString formatNumber(double value, QStringView pattern)
{
    QString s;
    appendFormatNumber(s, value, pattern);
    return s;
}

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return tameNonFinite(value);
    return decimal::toDouble(decimal::rounded(std::fabs(value), decimals), value < 0);
}

std::int32_t toInt32(double value)
{
    return saturate<std::int32_t>(roundHalfAway(value, 0));
}

std::int16_t toInt16(double value)
{
    return saturate<std::int16_t>(roundHalfAway(value, 0));
}

std::int32_t floorToInt32(double value)
{
    return saturate<std::int32_t>(std::floor(value));
}

bool fitsSingle(double value)
{
    return std::isfinite(value) && std::fabs(value) <= double(std::numeric_limits<float>::max());
}

} // namespace num
