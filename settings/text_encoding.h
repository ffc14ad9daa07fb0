#pragma once

#include <string>
#include <string_view>

// How the bytes of a settings file are text. Most files are 8-bit text (ASCII, Windows-1251,
// UTF-8 with or without its byte order mark), which the INI reader reads as it stands. Notepad's
// "Unicode" and "Unicode big endian" are UTF-16 behind their byte order marks (FF FE, FE FF),
// which the profile routines of Windows read and write as such: such a file is read through an
// 8-bit copy and written back in its own encoding, every byte not edited as it was.
namespace settings::ini {

enum class TextEncoding {
    EightBit,
    Utf16LittleEndian,
    Utf16BigEndian,
    // UTF-32 behind its byte order mark (00 00 FE FF, FF FE 00 00): no editor of settings
    // writes it, and an 8-bit or UTF-16 line added to it would leave a file of two encodings.
    Utf32,
};

// The encoding the byte order mark at the start of the bytes declares.
TextEncoding EncodingOf(std::string_view bytes);

// The 8-bit copy of UTF-16 bytes (the mark included, which becomes UTF-8's): every code unit
// written as UTF-8 writes a character of its value, a surrogate on its own as one of three
// bytes, so that every ASCII character stays the byte it is and no other code unit gives an
// ASCII byte. An odd byte at the end, half a code unit, is left out.
std::string EightBitCopyOf(std::string_view utf16, TextEncoding encoding);

// The UTF-16 bytes of an 8-bit copy made by EightBitCopyOf, edited in ASCII only: the same
// code units, in the byte order given. Bytes in no such form (no copy of UTF-16 has them) are
// taken one code unit each.
std::string Utf16Of(std::string_view copy, TextEncoding encoding);

} // namespace settings::ini
