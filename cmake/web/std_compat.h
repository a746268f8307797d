// What Emscripten 3.1.6's C++ library lacks of C++20 and the game's tools use, made of what it
// has. Forced into every file of the browser build (cmake/web.cmake); the desktop's library
// has all of it.
#pragma once

#ifdef __cplusplus
#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <bit>
namespace std {
// The compiler's builtin that the library's own bit_cast is made of.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars)
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
namespace std {
// The shortest text that reads back as the same float, in fixed or scientific notation,
// whichever is shorter (fixed on a tie), as the standard's to_chars(float) writes it. Without
// this overload a float would convert to the library's deleted bool one.
inline to_chars_result to_chars(char* first, char* last, float value) {
    char text[48];
    int length = 0;
    if (value == 0.0f) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-0" : "0");
    } else {
        // The fewest significant digits that read back exactly, and their decimal exponent.
        char scientific[32];
        for (int digits = 1; digits <= 9; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1,
                          static_cast<double>(value));
            if (std::strtof(scientific, nullptr) == value) break;
        }
        const bool negative = scientific[0] == '-';
        const char* mantissa = scientific + (negative ? 1 : 0);
        const char* e = std::strchr(mantissa, 'e');
        const int exponent = std::atoi(e + 1);
        char digits[16];
        int count = 0;
        for (const char* p = mantissa; p < e; ++p) {
            if (*p != '.') digits[count++] = *p;
        }
        while (count > 1 && digits[count - 1] == '0') --count;
        digits[count] = '\0';

        char fixed[64];
        int f = 0;
        if (negative) fixed[f++] = '-';
        if (exponent + 1 > count) {
            // A whole number past its shortest digits: fixed notation writes it exactly.
            f = std::snprintf(fixed, sizeof fixed, "%.0f", static_cast<double>(value));
        } else if (exponent >= 0) {
            for (int i = 0; i < count; ++i) {
                if (i == exponent + 1) fixed[f++] = '.';
                fixed[f++] = digits[i];
            }
        } else {
            fixed[f++] = '0';
            fixed[f++] = '.';
            for (int i = 0; i < -exponent - 1; ++i) fixed[f++] = '0';
            for (int i = 0; i < count; ++i) fixed[f++] = digits[i];
        }
        fixed[f] = '\0';

        char sci[32];
        const int s = std::snprintf(sci, sizeof sci, "%s%c%s%s%se%c%02d", negative ? "-" : "",
                                    digits[0], count > 1 ? "." : "", digits + 1, "",
                                    exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        const bool useFixed = f <= s;
        length = std::snprintf(text, sizeof text, "%s", useFixed ? fixed : sci);
    }
    if (last - first < length) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc{}};
}
}  // namespace std
#endif

#endif
