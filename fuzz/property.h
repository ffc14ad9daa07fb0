#pragma once

// What the fuzz targets share: a property that does not hold ends the run the way a crash does,
// so that libFuzzer keeps the input that broke it and replaying that input fails.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace fuzz {

// The text of a byte string with every byte outside printable ASCII written as \xNN, so that a
// report shows blanks, line ends and stray bytes as they are.
inline std::string Visible(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= ' ' && u < 0x7F && c != '\\') {
            out.push_back(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
            out.append(escaped);
        }
    }
    return out;
}

[[noreturn]] inline void Fail(std::string_view property, std::string_view detail) {
    std::fprintf(stderr, "\nPROPERTY BROKEN: %.*s\n  %.*s\n", static_cast<int>(property.size()),
                 property.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void Require(bool holds, std::string_view property, std::string_view detail = {}) {
    if (!holds) {
        Fail(property, detail);
    }
}

// The same with a detail that costs more than the check: it is written out only when the
// property does not hold.
template <typename Detail>
requires std::is_invocable_r_v<std::string, const Detail&>
inline void Require(bool holds, std::string_view property, const Detail& detail) {
    if (!holds) {
        Fail(property, detail());
    }
}

} // namespace fuzz
