#pragma once

#include <string>
#include <string_view>

// Writes the page's replies as JSON, one value after another: objects and arrays are opened and
// closed, and the commas between members come by themselves. Texts are UTF-8 and are written
// with the escapes JSON needs (quotes, backslashes, control characters).
namespace web {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the next member of the object being written.
    JsonWriter& Key(std::string_view name);
    JsonWriter& String(std::string_view text);
    JsonWriter& Bool(bool value);
    JsonWriter& Int(long value);
    JsonWriter& Null();
    // A member: its name, then its value.
    template <typename Value> JsonWriter& Member(std::string_view name, const Value& value) {
        Key(name);
        return Write(value);
    }

    const std::string& Text() const { return text_; }

private:
    JsonWriter& Write(std::string_view text) { return String(text); }
    JsonWriter& Write(const std::string& text) { return String(text); }
    JsonWriter& Write(const char* text) { return String(text); }
    JsonWriter& Write(bool value) { return Bool(value); }
    JsonWriter& Write(int value) { return Int(value); }
    JsonWriter& Write(long value) { return Int(value); }
    // A comma before every value but the first of its object or array.
    void Separate();

    std::string text_;
    bool first_ = true;     // the next value is the first of its container
    bool afterKey_ = false; // the next value is a member's, its name written
};

} // namespace web
