/*
 * Builds the whitespace and lowercase byte tables from the C locale in force when called; bytes
 * 0x80 and up in multi-byte locales map to themselves.
 */
#include "textcompare/LineDiffSides.h"

#include <cctype>
#include <cstdlib>

namespace vl::linediff {

ByteTables ByteTables::ForCurrentLocale() {
    ByteTables tables{};
    const bool multiByte = MB_CUR_MAX > 1;
    for (int c = 0; c < 256; ++c) {
        const bool single = !multiByte || c < 0x80;
        tables.space[c] = single && std::isspace(c) != 0;
        tables.lower[c] = static_cast<unsigned char>(single ? std::tolower(c) : c);
    }
    return tables;
}

}  // namespace vl::linediff
