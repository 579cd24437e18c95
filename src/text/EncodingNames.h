#pragma once
// Short names of how a buffer's text is stored, as a status bar shows them.

#include <string>

#include "text/EncodingKind.h"

namespace vl {

// "UTF-16 LE", "UTF-16 BE", "UTF-8 BOM" for the kinds with a signature; for 8-bit text the
// character set of the code page ("UTF-8", "ISO-8859-1", ...), or "Code page N" when it has none.
std::string EncodingShortName(EncodingKind kind, int codePage);
// "CRLF", "LF" or "CR" ("CRLF" for a style left unspecified, which is how such a buffer saves).
std::string LineEndingShortName(LineEndingStyle style);

}  // namespace vl
