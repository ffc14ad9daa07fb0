#pragma once

#include <cstddef>

// The program's name as its windows and messages show it, and the window class by which the
// desktop and a second start of the program find its main window. Every text made from the
// window class (the Windows class name, the closing copy's mark, the requests a second start
// sends on Linux) is built from kWindowClass here at compile time, so renaming it renames them
// all. The desktop entry (data/tumanika.desktop.in) names both again for the desktop, which
// cannot read them from here.
namespace ui::identity {

inline constexpr char kProgramTitle[] = "Туманика"; // UTF-8
inline constexpr char kWindowClass[] = "KVLZorva";

// A text joined at compile time, ended by a zero like a string literal, in the character type
// its user needs (wchar_t for the Windows functions).
template <typename Char, std::size_t Capacity> struct JoinedText {
    Char text[Capacity]{};

    constexpr const Char* data() const { return text; }
    // The characters before the ending zero.
    static constexpr std::size_t size() { return Capacity - 1; }
};

// The pieces, each an ASCII string literal, one after another: Joined("a", "b") is "ab";
// Joined<wchar_t>("a") is L"a".
template <typename Char = char, std::size_t... Sizes>
constexpr JoinedText<Char, ((Sizes - 1) + ... + 1)> Joined(const char (&... pieces)[Sizes]) {
    JoinedText<Char, ((Sizes - 1) + ... + 1)> joined;
    std::size_t at = 0;
    const auto append = [&joined, &at](const char* piece, std::size_t size) {
        for (std::size_t i = 0; i + 1 < size; ++i) {
            joined.text[at++] = static_cast<Char>(piece[i]);
        }
    };
    (append(pieces, Sizes), ...);
    return joined;
}

} // namespace ui::identity
