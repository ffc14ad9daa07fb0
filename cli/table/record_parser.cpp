#include "cli/table/record_parser.h"

namespace cli::table {

namespace {

constexpr unsigned char kOrdinary = 0;
constexpr unsigned char kStop = 1;

// Inside quotes only the closing quote, a line break (counted) and NUL need a look.
constexpr ByteClasses MakeQuotedClasses() {
    ByteClasses classes{};
    classes[static_cast<unsigned char>(kQuote)] = kStop;
    classes[static_cast<unsigned char>('\n')] = kStop;
    classes[static_cast<unsigned char>('\0')] = kStop;
    return classes;
}
constexpr ByteClasses kQuotedClasses = MakeQuotedClasses();

unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

} // namespace

// '\r' and '"' are ordinary outside quotes; a "\r" right before "\n" is taken off the field
// afterwards.
ByteClasses UnquotedClasses(char delimiter) {
    ByteClasses classes{};
    classes[static_cast<unsigned char>(delimiter)] = kStop;
    classes[static_cast<unsigned char>('\n')] = kStop;
    classes[static_cast<unsigned char>('\0')] = kStop;
    return classes;
}

std::string ParseErrorText(ReadErrorKind kind, std::size_t maxRecordBytes) {
    switch (kind) {
    case ReadErrorKind::UnterminatedQuote:
        return "quoted field not closed before the end of the input";
    case ReadErrorKind::RecordTooLong:
        return "record longer than " + std::to_string(maxRecordBytes) + " bytes";
    case ReadErrorKind::NulByte:
        return "NUL byte in the input (is it a text file?)";
    case ReadErrorKind::Utf16:
        return "the input is UTF-16 text, which is not read here: save it as UTF-8 (in a "
               "spreadsheet: CSV UTF-8) or convert it, for example with "
               "iconv -f UTF-16 -t UTF-8 FILE > NEW.csv";
    default:
        return "unreadable input";
    }
}

Scan RecordParser::Parse(const ByteClasses& unquoted, std::string_view data, bool atEnd,
                         std::uint64_t line, Parsed& found) {
    fields_.clear();
    needUnquoting_.clear();
    const char* const first = data.data();
    const char* const last = first + data.size();
    // The position, the field and the line count stay locals never handed out by address, so
    // that the loop over a field's bytes keeps them in registers.
    const char* p = first;
    std::uint64_t breaks = 0;
    for (;;) {
        const char* const fieldBegin = p;
        Field field;
        bool needsUnquoting = false;
        if (p < last && *p == kQuote) {
            const QuotedPart quoted = ParseQuoted({p, last, atEnd}, line + breaks, found);
            if (quoted.scan != Scan::Complete) {
                return quoted.scan;
            }
            p = quoted.end;
            breaks += quoted.lineBreaks;
            field.quoted = true;
            field.value = quoted.value;
            needsUnquoting = quoted.doubledQuotes;
        }
        // The bytes outside quotes, where a "\r" before "\n" belongs to the line end.
        const char* const unquotedBegin = p;
        while (p < last && unquoted[Byte(*p)] == kOrdinary) {
            ++p;
        }
        if (p == last && !atEnd) {
            return Scan::NeedMore;
        }
        if (p < last && *p == '\0') {
            found.error = ReadErrorKind::NulByte;
            found.errorLine = line + breaks;
            return Scan::Failed;
        }
        const bool lineBreak = p < last && *p == '\n';
        const bool crlf = lineBreak && p > unquotedBegin && p[-1] == '\r';
        const char* const fieldEnd = crlf ? p - 1 : p;
        field.raw = std::string_view(fieldBegin, static_cast<std::size_t>(fieldEnd - fieldBegin));
        if (!field.quoted) {
            field.value = field.raw;
        } else if (fieldEnd != unquotedBegin) {
            needsUnquoting = true;
        }
        if (needsUnquoting) {
            needUnquoting_.push_back(fields_.size());
        }
        fields_.push_back(field);
        if (p == last || lineBreak) {
            found.bytes = lineBreak ? static_cast<std::size_t>(p + 1 - first) : data.size();
            found.lineBreaks = breaks + (lineBreak ? 1 : 0);
            found.lineEnd = !lineBreak ? LineEnd::None : crlf ? LineEnd::CrLf : LineEnd::Lf;
            return Scan::Complete;
        }
        ++p; // the delimiter
    }
}

// The quoted part of a field, from its opening quote at `at.p` on line `line`: the text up to
// the closing quote, and the position past it.
RecordParser::QuotedPart RecordParser::ParseQuoted(Cursor at, std::uint64_t line, Parsed& found) {
    QuotedPart part;
    const char* p = at.p + 1;
    const char* const textBegin = p;
    for (;;) {
        while (p < at.last && kQuotedClasses[Byte(*p)] == kOrdinary) {
            ++p;
        }
        if (p == at.last) {
            part.scan = at.atEnd ? Scan::Failed : Scan::NeedMore;
            found.error = ReadErrorKind::UnterminatedQuote;
            found.errorLine = line;
            return part;
        }
        if (*p == '\n') {
            ++part.lineBreaks;
            ++p;
            continue;
        }
        if (*p == '\0') {
            part.scan = Scan::Failed;
            found.error = ReadErrorKind::NulByte;
            found.errorLine = line + part.lineBreaks;
            return part;
        }
        if (p + 1 == at.last && !at.atEnd) {
            part.scan = Scan::NeedMore; // '""' or the closing quote: the next byte tells
            return part;
        }
        if (p + 1 < at.last && p[1] == kQuote) {
            part.doubledQuotes = true;
            p += 2;
            continue;
        }
        part.value = std::string_view(textBegin, static_cast<std::size_t>(p - textBegin));
        part.end = p + 1;
        part.scan = Scan::Complete;
        return part;
    }
}

// Builds the values that are not a slice of the input: '""' becomes '"', and the bytes after
// the closing quote are appended.
void RecordParser::UnquoteValues(std::size_t recordBytes) {
    if (needUnquoting_.empty()) {
        return;
    }
    unquotedValues_.clear();
    unquotedValues_.reserve(recordBytes);
    for (const std::size_t index : needUnquoting_) {
        Field& field = fields_[index];
        const std::size_t start = unquotedValues_.size();
        const std::string_view text = field.value;
        for (std::size_t i = 0; i < text.size(); ++i) {
            unquotedValues_.push_back(text[i]);
            if (text[i] == kQuote) {
                ++i; // the second quote of the pair
            }
        }
        // The raw field is: quote, text, quote, tail.
        const std::size_t tailBegin = text.size() + 2;
        unquotedValues_.append(field.raw.substr(tailBegin));
        field.value = std::string_view(unquotedValues_).substr(start);
    }
}

} // namespace cli::table
