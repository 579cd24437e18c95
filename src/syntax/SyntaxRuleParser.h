#pragma once
// The common walk shared by the languages other than C/C++: comments, strings, directives,
// words, numbers and function names, driven by a small table of lexical rules per language.
// A language with rules of its own (a comment only in the first column, a section that changes
// what braces mean) overrides the hooks.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "syntax/KeywordTable.h"
#include "syntax/SyntaxParser.h"

namespace vl {

// A token that starts a comment running to the end of the line.
struct CommentToken {
    enum Where {
        kAnywhere,      // wherever it appears outside strings
        kWordStart,     // only at the start of a word: after a blank, ";", "|", "&", "(" or nothing
        kLineStart,     // only as the first non-blank text of the line
        kCommandStart,  // as the first non-blank text of the line or of a command after it
    };
    constexpr CommentToken() = default;
    constexpr CommentToken(std::string_view token, Where place = kAnywhere, bool anyCase = false,
                           std::string_view notAfterBytes = {})
        : text(token), where(place), ignoreCase(anyCase), notAfter(notAfterBytes) {}

    std::string_view text;
    Where where = kAnywhere;
    bool ignoreCase = false;
    std::string_view notAfter;  // bytes that, just before the token, make it something else
};

struct ScanRules {
    std::array<CommentToken, 3> lineComments{};
    std::string_view blockOpen, blockClose;    // state kBlockComment
    std::string_view blockOpen2, blockClose2;  // state kBlockComment2
    std::string_view quotes = "\"";            // up to three quote bytes
    char escape = '\\';                        // 0 when strings have no escape character
    std::string_view rawQuotes;                // quotes whose strings ignore the escape
    bool doubledQuotes = false;                // "" inside "..." stands for one quote
    bool stringsSpanLines = false;             // an open string continues on the next line
    std::string_view spanningQuotes;           // quotes whose strings alone continue so
    // Before a double quote: a verbatim string, without escapes, "" standing for one quote,
    // continuing on the next lines until its closing quote (C# @"C:\dir\").
    char verbatimPrefix = 0;
    bool tripleQuotes = false;                 // """ and ''' open strings that span lines
    bool backslashContinues = false;           // a final backslash continues all but comments
    bool escapeOutsideStrings = false;         // \# or \% is not a comment
    bool quoteAfterWord = true;                // a quote directly after a word opens a string
    char directive = 0;                        // at the first non-blank: the line is a directive
    std::string_view commandSeparators = ";";  // bytes after which a new command starts
    char separatorEscape = 0;                  // before a separator: it is a plain character
    std::string_view extraWordChars;           // bytes that also belong to words
    std::string_view wordStartChars;           // bytes that may start a word (\section, $x)
    bool functions = true;                     // a word followed by "(" is a function name
    std::array<const CKeywordTable*, 3> tables{};
    std::array<int, 3> colours{kColourKeyword, kColourKeyword2, kColourKeyword3};

    // "//" and "/* */" comments, strings and character literals with backslash escapes.
    static ScanRules CStyle();
    // ";" and ";| |;" comments, strings over several lines, symbols with "-", "*", "?" and the
    // like; calls are written (name ...), so no word is a function name by what follows it.
    static ScanRules LispStyle();
    // "'" and "rem" comments, the latter also after ":"; strings without escapes, in which ""
    // stands for one quote.
    static ScanRules BasicStyle();
};

class CSyntaxRuleParser : public CSyntaxParser {
public:
    // State bits of the common walk; bits from kLanguageState on belong to the language.
    enum : uint32_t {
        kLineComment = 0x1,
        kDirective = 0x2,
        kBlockComment = 0x4,
        kQuote0 = 0x8,
        kQuote1 = 0x10,
        kQuote2 = 0x20,
        kBlockComment2 = 0x40,
        kTriple0 = 0x80,
        kTriple1 = 0x100,
        kLanguageState = 0x1000,
    };

    uint32_t ParseLine(uint32_t state, std::string_view line, SyntaxBlocks* blocks) const override;

protected:
    // The rules in force for a line entering in `state` (a language with sections may switch).
    virtual const ScanRules& RulesFor(uint32_t state) const;

    // Walks line[from..] under `rules`, updating `state`. Stops at `stop` (an end-of-script token)
    // when it appears outside strings and block comments, and returns its offset; otherwise
    // returns the line's length.
    size_t Scan(const ScanRules& rules, uint32_t& state, std::string_view line, size_t from,
                SyntaxBlocks* blocks, std::string_view stop = {}) const;
    // The state the next line starts in, once the whole line has been walked.
    static uint32_t NextState(const ScanRules& rules, uint32_t state, std::string_view line);

    // Colour of a finished word: the keyword tables in order, a number, a function name.
    virtual int ClassifyWord(const ScanRules& rules, std::string_view word, std::string_view line,
                             size_t end) const;
    // Where a quote-like construct that starts at i ends (just after it), or 0 when none starts
    // there; `word` is the start of the word just before i, or npos. Perl's s/a#b/c/ is one.
    virtual size_t QuoteLikeEnd(std::string_view line, size_t word, size_t i) const;
    // Called at the first non-blank byte of a line that starts outside strings and comments.
    // Returns where the walk goes on; line.size() when the hook coloured the rest itself.
    virtual size_t LineStart(uint32_t& state, std::string_view line, size_t first,
                             SyntaxBlocks* blocks) const;
    // For a LineStart hook that takes the whole line: one block of `colour` from `first` on, the
    // blanks before it as operators. Returns line.size().
    static size_t ColourRest(std::string_view line, size_t first, int colour, SyntaxBlocks* blocks);

    static bool IsStringState(uint32_t state) {
        return state & (kQuote0 | kQuote1 | kQuote2 | kTriple0 | kTriple1);
    }

    // Keyword tables the rules point into; filled by the language's constructor.
    void SetTable(size_t index, std::span<const std::string_view> words, bool caseSensitive);

    ScanRules m_rules;
    std::array<CKeywordTable, 6> m_tables;
};

}  // namespace vl
