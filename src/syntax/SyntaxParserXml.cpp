/*
 * Sets the XML parser on the markup base with tables for declaration names, declaration and DTD
 * keywords, and the shared entity list, all case-insensitive. The definition gives only block
 * comments.
 */
#include "syntax/SyntaxParsers.h"

#include "syntax/MarkupWords.h"

namespace vl {

namespace {

// The kElements table here holds declaration keywords such as "DOCTYPE" and "ELEMENT" rather than
// names of document elements.
constexpr std::string_view kXmlElements[] = {"xml",     "DOCTYPE", "ELEMENT",
                                             "ATTLIST", "ENTITY",  "NOTATION"};
// clang-format off
constexpr std::string_view kXmlAttributes[] = {
    "version", "encoding", "standalone", "SYSTEM", "PUBLIC", "EMPTY", "ANY", "PCDATA", "CDATA",
    "ID", "IDREF", "IDREFS", "ENTITY", "ENTITIES", "NMTOKEN", "NMTOKENS", "#REQUIRED", "#IMPLIED",
    "#FIXED", "NDATA", "INCLUDE", "IGNORE",
};
static_assert(std::size(kXmlAttributes) == 22);
// clang-format on

}  // namespace

CSyntaxParserXml::CSyntaxParserXml() {
    id = 27;
    name = "XML";
    extensions = "xml";
    blockCommentOpen = "<!--";
    blockCommentClose = "-->";
    SetTable(kElements, kXmlElements, /*caseSensitive=*/false);
    SetTable(kAttributes, kXmlAttributes, false);
    SetTable(kEntities, EntityWords(), false);
}

}  // namespace vl
