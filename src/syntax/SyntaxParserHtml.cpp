/*
 * Supplies the HTML word lists and sets up the HTML parser from them. Three fixed tables hold
 * element names, attribute names and character entity names. The four accessor functions hand them
 * out as spans over static storage, so callers never own the words and the spans stay valid for
 * the whole program. The constructor registers elements, attributes and entities as three
 * case-insensitive tables, using the entity list that stops before its final entry.
 */
#include "syntax/SyntaxParsers.h"

#include "syntax/MarkupWords.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kHtmlElements[] = {
    "DOCTYPE", "PUBLIC", "HTML", "A", "ABBR", "ACRONYM", "ADDRESS", "APPLET", "AREA", "B", "BASE",
    "BASEFONT", "BDO", "BIG", "BLOCKQUOTE", "BODY", "BR", "BUTTON", "CAPTION", "CENTER", "CITE",
    "CODE", "COL", "COLGROUP", "DD", "DEL", "DFN", "DIR", "DIV", "DL", "DT", "EM", "FIELDSET",
    "FONT", "FORM", "FRAME", "FRAMESET", "H1", "H2", "H3", "H4", "H5", "H6", "HEAD", "HR", "I",
    "IFRAME", "IMG", "INPUT", "INS", "ISINDEX", "KBD", "LABEL", "LEGEND", "LI", "LINK", "MAP",
    "MENU", "META", "NOFRAMES", "NOSCRIPT", "OBJECT", "OL", "OPTGROUP", "OPTION", "P", "PARAM",
    "PRE", "Q", "S", "SAMP", "SCRIPT", "SELECT", "SMALL", "SPAN", "STRIKE", "STRONG", "STYLE",
    "SUB", "SUP", "TABLE", "TBODY", "TD", "TEXTAREA", "TFOOT", "TH", "THEAD", "TITLE", "TR", "TT",
    "U", "UL", "VAR",
};
// Pins the element count, so adding or removing a name fails to build until this number is changed
// to match.
static_assert(std::size(kHtmlElements) == 93);
// clang-format on

// clang-format off
constexpr std::string_view kHtmlAttributes[] = {
    "ABBR", "ACCEPT", "ACCEPT-CHARSET", "ACCESSKEY", "ACTION", "ALIGN", "ALINK", "ALT", "ARCHIVE",
    "AXIS", "BACKGROUND", "BGCOLOR", "BORDER", "BOTTOMMARGIN", "CELLPADDING", "CELLSPACING",
    "CHAR", "CHAROFF", "CHARSET", "CHECKED", "CITE", "CLASS", "CLASSID", "CLEAR", "CODE",
    "CODEBASE", "CODETYPE", "COLOR", "COLS", "COLSPAN", "COMPACT", "CONTENT", "COORDS", "DATA",
    "DATETIME", "DECLARE", "DEFER", "DIR", "DISABLED", "ENCTYPE", "FACE", "FOR", "FRAME",
    "FRAMEBORDER", "HEADERS", "HEIGHT", "HREF", "HREFLANG", "HSPACE", "HTTP-EQUIV", "ID", "ISMAP",
    "LABEL", "LANG", "LANGUAGE", "LEFTMARGIN", "LINK", "LONGDESC", "MARGINHEIGHT", "MARGINWIDTH",
    "MAXLENGTH", "MEDIA", "METHOD", "MULTIPLE", "NAME", "NOHREF", "NORESIZE", "NOSHADE", "NOWRAP",
    "OBJECT", "ONABORT", "ONBLUR", "ONCHANGE", "ONCLICK", "ONDBLCLICK", "ONERROR", "ONFOCUS",
    "ONKEYDOWN", "ONKEYPRESS", "ONKEYUP", "ONLOAD", "ONMOUSEDOWN", "ONMOUSEMOVE", "ONMOUSEOUT",
    "ONMOUSEOVER", "ONMOUSEUP", "ONRESET", "ONRESIZE", "ONSCROLL", "ONSELECT", "ONSUBMIT",
    "ONUNLOAD", "PROFILE", "PROMPT", "READONLY", "REL", "REV", "RIGHTMARGIN", "ROWS", "ROWSPAN",
    "RULES", "SCHEME", "SCOPE", "SCROLLING", "SELECTED", "SHAPE", "SIZE", "SPAN", "SRC", "STANDBY",
    "START", "STYLE", "SUMMARY", "TABINDEX", "TARGET", "TEXT", "TITLE", "TOPMARGIN", "TYPE",
    "USEMAP", "VALIGN", "VALUE",
};
static_assert(std::size(kHtmlAttributes) == 122);
// clang-format on

// clang-format off
constexpr std::string_view kEntitiesApos[] = {
    "nbsp", "quot", "amp", "lt", "gt", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect",
    "uml", "copy", "ordf", "laquo", "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3",
    "acute", "micro", "para", "middot", "cedil", "sup1", "ordm", "raquo", "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil",
    "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml", "ETH", "Ntilde",
    "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml", "Yacute", "THORN", "szlig", "agrave", "aacute", "acirc", "atilde", "auml", "aring",
    "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml",
    "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave",
    "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml", "apos",
};
// The entity table must keep exactly 101 entries with "apos" last: EntityWords takes the first
// 100, which leaves out only "apos" while the size is 101, and with fewer than 100 entries
// first(100) would be undefined behaviour.
static_assert(std::size(kEntitiesApos) == 101);
// clang-format on

}  // namespace

// The returned span views the static array directly, so nothing is copied per call.
std::span<const std::string_view> HtmlElementWords() {
    return kHtmlElements;
}
std::span<const std::string_view> HtmlAttributeWords() {
    return kHtmlAttributes;
}
// Entity names without the final "apos": first(100) of the 101 entries runs from "nbsp" through
// "yuml".
std::span<const std::string_view> EntityWords() {
    return std::span<const std::string_view>(kEntitiesApos).first(100);
}
// The full 101-entry entity list, "apos" included.
std::span<const std::string_view> EntityWordsWithApos() {
    return kEntitiesApos;
}

CSyntaxParserHtml::CSyntaxParserHtml() {
    // Each parser in this set gets its own id, from 8 for HTML up to 16 for Perl.
    id = 8;
    name = "HTML";
    extensions = "html,htm,shtml,ihtml,ssi,stm,stml";
    blockCommentOpen = "<!--";
    blockCommentClose = "-->";
    lineComment = "'";
    // With caseSensitive false, lower-case markup such as "div" can match the upper-case entries
    // stored in these tables.
    SetTable(kElements, HtmlElementWords(), /*caseSensitive=*/false);
    SetTable(kAttributes, HtmlAttributeWords(), false);
    // The parser registers the 100-entry list, so "apos" is not among its entity words.
    SetTable(kEntities, EntityWords(), false);
}

}  // namespace vl
