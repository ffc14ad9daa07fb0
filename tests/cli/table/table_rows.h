#pragma once

#include "cli/table/reader.h"
#include "cli/table/writer.h"

#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace table_test {

// A record as plain values, for comparing what a file reads as.
struct Row {
    std::uint64_t line = 0;
    table::LineEnd end = table::LineEnd::None;
    std::vector<std::string> values;
    bool operator==(const Row&) const = default;
};

inline const char* LineEndName(table::LineEnd end) {
    switch (end) {
    case table::LineEnd::Lf:
        return "LF";
    case table::LineEnd::CrLf:
        return "CRLF";
    case table::LineEnd::None:
        break;
    }
    return "none";
}

inline void PrintTo(const Row& row, std::ostream* out) {
    *out << "{line " << row.line << ", " << LineEndName(row.end) << ",";
    for (const std::string& value : row.values) {
        *out << " [" << testing::PrintToString(value) << "]";
    }
    *out << "}";
}

// Everything one reading of a file gives.
struct Table {
    std::vector<Row> rows;
    table::Dialect dialect;
    std::string error; // the reader's message; empty when the whole file was read
    // Every record written back raw, each with its own line end, with the mark if there was one:
    // what a pass-through of the file writes.
    std::string rawBack;
    bool regularFile = false;
    std::uint64_t bytesConsumed = 0;
};

// Reads a table with a reader and writes its records back raw into a file beside it (".raw").
inline Table ReadTable(table::Reader reader, const std::string& rawBackPath) {
    Table result;
    const int out = ::open(rawBackPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::optional<table::Writer> writer;
    table::Record record;
    while (reader.Next(record)) {
        if (!writer) {
            writer.emplace(out, table::WriterOptionsFor(reader.GetDialect()));
        }
        Row row{record.line, record.lineEnd, {}};
        for (const table::Field& field : record.fields) {
            row.values.emplace_back(field.value);
            writer->Raw(field.raw);
        }
        writer->EndRecord(record.lineEnd);
        result.rows.push_back(std::move(row));
    }
    if (!writer) {
        writer.emplace(out, table::WriterOptionsFor(reader.GetDialect()));
    }
    EXPECT_TRUE(writer->Flush()) << writer->Failure();
    ::close(out);
    std::ifstream in(rawBackPath, std::ios::binary);
    result.rawBack.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    result.dialect = reader.GetDialect();
    result.error = reader.Failure() ? reader.Failure()->message : "";
    result.regularFile = reader.IsRegularFile();
    result.bytesConsumed = reader.BytesConsumed();
    return result;
}

inline Table ReadTable(const std::string& path, const table::ReaderOptions& options = {}) {
    return ReadTable(table::Reader::Open(path, options), path + ".raw");
}

} // namespace table_test
