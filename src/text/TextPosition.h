#pragma once
// A place in a text buffer. Every operation of the line buffer that takes a place takes one of
// these, so that no caller has to remember which of two bare numbers comes first.

namespace vl {

struct TextPosition {
    int character = 0;  // byte offset within the line's text
    int line = 0;       // 0-based
    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

}  // namespace vl
