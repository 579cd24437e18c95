#pragma once
// Free operations on text files: file kind, encoding sniffing, line-ending styles and conversion
// between encodings.

#include <string>

namespace vl {

// 1 when the file is text, 2 when it is binary (holds a NUL byte and has no signature), -1 when
// the path is empty, missing or cannot be read.
int DetectFileKind(const std::string& path);

}  // namespace vl
