#pragma once
// A pass over a comparison file's text before the XML parser sees it, for two things the parser
// cannot be asked afterwards:
//
// - The parser looks for a repeated name each time it adds an attribute, so an element with N
//   attributes costs N*N/2 name comparisons (20000 attributes on one element took seconds). A start
//   tag with more than kMaxAttributes attributes keeps only those whose names the reader knows.
// - A character reference to NUL ("&#0;", and the forms the parser also reads as 0) ends the
//   parser's value there, so that "/a&#0;/b" would read as "/a". The start tags that hold one are
//   listed, so that the reader can refuse their comparison instead of opening a shortened path.
//   So are those holding a reference to a code from 0x200000 on, which the parser drops without a
//   trace ("/a&#x200000;b" would read as "/ab").
//
// The pass follows the markup as the parser does (comments, CDATA, processing instructions,
// declarations, end tags, start tags with quoted attribute values); a start tag it cannot follow
// is left as it is for the parser to judge.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

struct ScannedComparisonFile {
    static constexpr size_t kMaxAttributes = 256;

    std::string text;  // the document, overloaded start tags trimmed
    // Start tags holding a NUL reference in an attribute value: their number in document order
    // (0 for the first start tag) and their element name.
    struct Tag {
        size_t ordinal;
        std::string name;
    };
    std::vector<Tag> nulTags;
};

using AttributeFilter = bool (*)(std::string_view name);

ScannedComparisonFile ScanComparisonFile(std::string_view text, AttributeFilter isKnown);

}  // namespace vl
