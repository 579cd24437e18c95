/*
 * Sets the SGML parser on the markup base with its own element names, a few attribute names and
 * the entity list from EntityWordsWithApos, all looked up without case. No scan rules are changed
 * here.
 */
#include "syntax/SyntaxParsers.h"

#include "syntax/MarkupWords.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kSgmlElements[] = {
    "ABSTRACT", "ARTICLE", "AUTHOR", "AFFILIATION", "ADDRESS", "APPENDIX", "BIBLIOGRAPHY",
    "BLOCKQUOTE", "BOOK", "BOOKINFO", "CAPTION", "CHAPTER", "CITATION", "CODE", "COLSPEC", "DATE",
    "DOCTYPE", "EMAIL", "EMPHASIS", "ENTRY", "EXAMPLE", "FIGURE", "FILENAME", "FIRSTNAME",
    "FOOTNOTE", "GLOSSARY", "GRAPHIC", "INDEX", "ITEMIZEDLIST", "LINK", "LISTITEM", "LITERAL",
    "LITERALLAYOUT", "NOTE", "ORDEREDLIST", "PARA", "PREFACE", "PROGRAMLISTING", "QUOTE", "ROW",
    "SCREEN", "SECT1", "SECT2", "SECT3", "SECTION", "SIMPARA", "SUBTITLE", "SURNAME", "TABLE",
    "TBODY", "TGROUP", "THEAD", "TITLE", "ULINK", "VARIABLELIST",
};
// Fails the build if the 55-name element list changes without this count.
static_assert(std::size(kSgmlElements) == 55);
// clang-format on

constexpr std::string_view kSgmlAttributes[] = {"COMPACT", "ID", "NAME", "SECTION"};

}  // namespace

CSyntaxParserSgml::CSyntaxParserSgml() {
    id = 21;
    name = "Sgml";
    extensions = "sgml";
    blockCommentOpen = "<!--";
    blockCommentClose = "-->";
    lineComment = "'";
    // Names are stored in upper case with caseSensitive false, so "para" and "PARA" both match.
    SetTable(kElements, kSgmlElements, /*caseSensitive=*/false);
    SetTable(kAttributes, kSgmlAttributes, false);
    SetTable(kEntities, EntityWordsWithApos(), false);
}

}  // namespace vl
