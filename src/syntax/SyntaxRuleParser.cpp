/*
 * Colours one line at a time under a ScanRules table and carries a bit state from each line to the
 * next. ParseLine picks the rules for the entering state and lets the LineStart hook see the first
 * non-blank byte when the line starts outside comments, strings and directives. Scan then walks
 * the rest byte by byte, putting colour blocks through small closures that share the state, the
 * open word's start and the blank and command-start flags. NextState keeps only the bits that may
 * outlive the line. SetTable fills m_tables, and the rules point into it.
 */
#include "syntax/SyntaxRuleParser.h"

#include "syntax/SyntaxChars.h"

namespace vl {

namespace {

using namespace syntax;

constexpr size_t kNone = std::string_view::npos;
// Only the three one-line quote bits; the triple-quote bits are kept and cleared on their own.
constexpr uint32_t kQuoteBits =
    CSyntaxRuleParser::kQuote0 | CSyntaxRuleParser::kQuote1 | CSyntaxRuleParser::kQuote2;
constexpr uint32_t kCommentBits = CSyntaxRuleParser::kLineComment |
                                  CSyntaxRuleParser::kBlockComment |
                                  CSyntaxRuleParser::kBlockComment2;

bool Contains(std::string_view set, char c) {
    // The zero test makes a char field left at 0 (no directive, no verbatim prefix) never match.
    return c && set.find(c) != kNone;
}

// A wordStartChars byte counts only when no word is open and a word byte follows: with "$" among
// them, "$x" starts at "$", but a lone "$" does not.
bool IsWordChar(const ScanRules& rules, std::string_view line, size_t i, bool inWord) {
    const char c = line[i];
    if (IsWordCharAt(line, i) || Contains(rules.extraWordChars, c)) return true;
    return !inWord && Contains(rules.wordStartChars, c) && IsWordByte(ByteAt(line, i + 1));
}

// A double quote at i, or "$" and then one: the quote of @"..." or @$"...".
bool VerbatimQuoteAt(std::string_view line, size_t i) {
    return ByteAt(line, i) == '"' || (ByteAt(line, i) == '$' && ByteAt(line, i + 1) == '"');
}

bool AtWordStart(std::string_view line, size_t i) {
    if (i == 0) return true;
    const char before = line[i - 1];
    return IsBlank(static_cast<unsigned char>(before)) || Contains(";|&(", before);
}

// The token must match first; a notAfter byte before it is checked only past plainFrom, so a
// double-byte character's second byte is never read as one; an escaped token is rejected; then its
// place decides.
bool CommentAt(const CommentToken& token, const ScanRules& rules, std::string_view line, size_t i,
               bool onlyBlanks, bool commandStart, size_t plainFrom) {
    if (!StartsAt(line, i, token.text, token.ignoreCase)) return false;
    if (i > plainFrom && Contains(token.notAfter, line[i - 1])) return false;
    if (rules.escapeOutsideStrings && rules.escape && IsEscaped(line, i, rules.escape, plainFrom))
        return false;
    switch (token.where) {
        case CommentToken::kWordStart:
            return AtWordStart(line, i);
        case CommentToken::kLineStart:
            return onlyBlanks;
        case CommentToken::kCommandStart:
            return commandStart;
        default:
            return true;
    }
}

}  // namespace

// With quoteAfterWord off, a quote directly after a word byte does not open a string and is walked
// as an operator byte.
ScanRules ScanRules::CStyle() {
    ScanRules rules;
    rules.lineComments[0] = {"//"};
    rules.blockOpen = "/*";
    rules.blockClose = "*/";
    rules.quotes = "\"'";
    rules.quoteAfterWord = false;
    return rules;
}

ScanRules ScanRules::LispStyle() {
    ScanRules rules;
    // Scan tries block openers before line comments, so ";|" opens a block comment instead of ";"
    // starting a line comment.
    rules.blockOpen = ";|";
    rules.blockClose = "|;";
    rules.lineComments[0] = {";"};
    rules.stringsSpanLines = true;
    rules.extraWordChars = "-+*/<>=!?&%$:~^";
    rules.functions = false;
    return rules;
}

ScanRules ScanRules::BasicStyle() {
    ScanRules rules;
    rules.lineComments[0] = {"'"};
    // Trace "x = 1: Rem note": ":" sets commandStart, the blank keeps it, and "Rem " matches
    // ignoring case; the trailing space keeps words such as "remark" from counting.
    rules.lineComments[1] = {"rem ", CommentToken::kCommandStart, /*ignoreCase=*/true};
    rules.escape = 0;
    rules.doubledQuotes = true;
    rules.commandSeparators = ":";  // x = 1: Rem note
    return rules;
}

// Only indices below the rules' three table slots are pointed to from m_rules; a higher index is
// only stored in m_tables.
void CSyntaxRuleParser::SetTable(size_t index, std::span<const std::string_view> words,
                                 bool caseSensitive) {
    m_tables[index] = CKeywordTable(words, caseSensitive);
    if (index < m_rules.tables.size()) m_rules.tables[index] = &m_tables[index];
}

// The base ignores the state: one rule table serves every line.
const ScanRules& CSyntaxRuleParser::RulesFor(uint32_t) const {
    return m_rules;
}

// The rules are chosen from the entering state, before LineStart may change it; when the hook
// returns line.size() the walk is skipped and only NextState runs.
uint32_t CSyntaxRuleParser::ParseLine(uint32_t state, std::string_view line,
                                      SyntaxBlocks* blocks) const {
    const ScanRules& rules = RulesFor(state);
    size_t from = 0;
    if (!(state & (kCommentBits | kDirective)) && !IsStringState(state)) {
        const size_t first = SkipBlanks(line, 0);
        if (first < line.size()) from = LineStart(state, line, first, blocks);
    }
    if (from < line.size()) Scan(rules, state, line, from, blocks);
    return NextState(rules, state, line);
}

// Line comments and directives end with the line; block comments, triple strings and the
// language's bits go on, and one-line quotes only where the rules say so. With quotes "\"'" and
// spanningQuotes "'", only kQuote1 is kept.
uint32_t CSyntaxRuleParser::NextState(const ScanRules& rules, uint32_t state,
                                      std::string_view line) {
    // ~(kLanguageState - 1) sets every bit from 0x1000 up.
    uint32_t keep = kBlockComment | kBlockComment2 | kTriple0 | kTriple1 | ~(kLanguageState - 1);
    if (rules.stringsSpanLines) keep |= kQuoteBits;
    for (size_t k = 0; k < rules.quotes.size() && k < 3; ++k)
        if (Contains(rules.spanningQuotes, rules.quotes[k])) keep |= kQuote0 << k;
    if (rules.verbatimPrefix) keep |= kQuote2;
    // A final backslash joins the next line to this one, but never continues a line comment.
    if (rules.backslashContinues && !line.empty() && line.back() == '\\')
        return state & ~kLineComment;
    return state & keep;
}

// Returning 0 makes Scan walk the leading blanks too.
size_t CSyntaxRuleParser::LineStart(uint32_t&, std::string_view, size_t, SyntaxBlocks*) const {
    return 0;
}

size_t CSyntaxRuleParser::QuoteLikeEnd(std::string_view, size_t, size_t) const {
    return 0;
}

size_t CSyntaxRuleParser::ColourRest(std::string_view line, size_t first, int colour,
                                     SyntaxBlocks* blocks) {
    // The operator block at 0 is put only when blanks precede `first`.
    if (first > 0) PutBlock(0, kColourOperator, blocks);
    PutBlock(static_cast<int>(first), colour, blocks);
    return line.size();
}

// Tables are tried in order and the first holding the word gives its colour from the same index of
// rules.colours; a null slot is skipped. A number wins over a function name, and "foo (x)" makes
// foo a function because the next non-blank byte is "(".
int CSyntaxRuleParser::ClassifyWord(const ScanRules& rules, std::string_view word,
                                    std::string_view line, size_t end) const {
    for (size_t k = 0; k < rules.tables.size(); ++k)
        if (rules.tables[k] && rules.tables[k]->Contains(word)) return rules.colours[k];
    if (IsNumber(word)) return kColourNumber;
    if (rules.functions && NextNonBlank(line, end) == '(') return kColourFunction;
    return kColourNormal;
}

size_t CSyntaxRuleParser::Scan(const ScanRules& rules, uint32_t& state, std::string_view line,
                               size_t from, SyntaxBlocks* blocks, std::string_view stop) const {
    const size_t n = line.size();
    // A script section starts a fresh statement, whatever markup comes before it on the line.
    bool onlyBlanks = true;
    // With a stop token the walk starts a fresh statement, so the bytes before `from` are not
    // checked.
    for (size_t k = 0; k < from && onlyBlanks && stop.empty(); ++k)
        onlyBlanks = IsBlank(static_cast<unsigned char>(line[k]));
    bool commandStart = onlyBlanks;
    // The first byte walked always opens a block.
    bool needBlock = true;
    size_t wordStart = kNone;
    const int doubleByte = DoubleByteCodePage();
    size_t plainFrom = 0;  // end of the last double-byte character

    const auto put = [&](size_t at, int colour) { PutBlock(static_cast<int>(at), colour, blocks); };
    // Comment beats string beats directive; outside them, a byte that cannot belong to a word
    // starts an operator block. needBlock stays set after an operator so the next byte decides
    // again.
    const auto startBlock = [&](size_t i) {
        int colour = kColourNormal;
        if (state & kCommentBits)
            colour = kColourComment;
        else if (IsStringState(state))
            colour = kColourString;
        else if (state & kDirective)
            colour = kColourPreprocessor;
        else if (!IsWordChar(rules, line, i, false))
            colour = kColourOperator;
        needBlock = colour == kColourOperator;
        // A run of operator bytes shares one block instead of one per byte.
        if (blocks && !(needBlock && !blocks->empty() && blocks->back().colour == colour))
            put(i, colour);
    };
    const auto endWord = [&](size_t end) {
        if (wordStart == kNone) return;
        if (blocks)
            put(wordStart, ClassifyWord(rules, line.substr(wordStart, end - wordStart), line, end));
        wordStart = kNone;
    };
    const auto opens = [&](size_t& i, std::string_view token, uint32_t bit) {
        if (!StartsAt(line, i, token)) return false;
        put(i, kColourComment);
        state |= bit;
        i += token.size() - 1;
        return true;
    };
    const auto closes = [&](size_t& i, std::string_view token, uint32_t bit) {
        if (!StartsAt(line, i, token)) return;
        state &= ~bit;
        i += token.size() - 1;
        // The byte after the closer opens a block in the colour of the new state.
        needBlock = true;
    };

    for (size_t i = from; i < n; ++i) {
        const char c = line[i];
        const bool inString = IsStringState(state);
        // The stop token counts outside strings and block comments; a line comment meets it below.
        if (!stop.empty() && !inString && !(state & (kBlockComment | kBlockComment2)) &&
            StartsAt(line, i, stop)) {
            endWord(i);
            return i;
        }
        if (needBlock) startBlock(i);
        // A line entering with kLineComment, continued by a backslash, becomes one comment block
        // here.
        if (state & kLineComment) break;
        if (IsDoubleByteAt(doubleByte, line, i)) {
            // One character of two bytes: its second byte is never an escape or a delimiter.
            if (!(state & (kCommentBits | kDirective)) && !inString && wordStart == kNone) {
                wordStart = i;
                onlyBlanks = commandStart = false;
            }
            // `i` moves onto the second byte, and plainFrom to just past it: a lead byte at 3
            // leaves i at 4 and plainFrom 5.
            plainFrom = ++i + 1;
            continue;
        }
        if (state & kBlockComment) {
            // Inside a block comment only the closer is looked for; every other byte is skipped.
            closes(i, rules.blockClose, kBlockComment);
            continue;
        }
        if (state & kBlockComment2) {
            closes(i, rules.blockClose2, kBlockComment2);
            continue;
        }
        if (state & (kTriple0 | kTriple1)) {
            const std::string_view triple = (state & kTriple0) ? "\"\"\"" : "'''";
            // Triple strings always escape with a backslash, whatever rules.escape says.
            if (c == triple[0] && !IsEscaped(line, i, '\\', plainFrom))
                closes(i, triple, kTriple0 | kTriple1);
            continue;
        }
        if (inString) {
            const size_t k = (state & kQuote0) ? 0 : (state & kQuote1) ? 1 : 2;
            const bool verbatim = k == 2 && rules.verbatimPrefix;
            // A verbatim string always ends at a double quote.
            const char q = k < rules.quotes.size() && !verbatim ? rules.quotes[k] : '"';
            if (c != q) continue;
            // A doubled quote ("a""b") steps over both bytes and leaves the string open.
            if ((rules.doubledQuotes || verbatim) &&
                ByteAt(line, i + 1) == static_cast<unsigned char>(q)) {
                ++i;
                continue;
            }
            if (rules.escape && !verbatim && !Contains(rules.rawQuotes, q) &&
                IsEscaped(line, i, rules.escape, plainFrom))
                continue;
            // All three quote bits are cleared at once, the triple bits left alone.
            state &= ~kQuoteBits;
            needBlock = true;
            continue;
        }

        const bool directive = state & kDirective;
        const bool wordChar = !directive && IsWordChar(rules, line, i, wordStart != kNone);
        // Inside a word, word bytes only extend it.
        if (wordChar && wordStart != kNone) continue;
        // Saved before endWord clears it, so QuoteLikeEnd sees the word before `i`.
        const size_t word = wordStart;
        endWord(i);
        if (!directive) {
            if (const size_t end = QuoteLikeEnd(line, word, i)) {
                put(i, kColourString);
                // The loop's ++i resumes the walk at `end`.
                i = end - 1;
                needBlock = true;
                onlyBlanks = commandStart = false;
                continue;
            }
        }
        if (opens(i, rules.blockOpen, kBlockComment) || opens(i, rules.blockOpen2, kBlockComment2))
            continue;
        bool comment = false;
        for (const CommentToken& token : rules.lineComments)
            comment =
                comment || CommentAt(token, rules, line, i, onlyBlanks, commandStart, plainFrom);
        if (comment) {
            put(i, kColourComment);
            // A script's end token also ends a line comment inside it.
            const size_t end = stop.empty() ? kNone : line.find(stop, i + 1);
            if (end == kNone) {
                // The rest of the line is comment; NextState drops the bit unless a final
                // backslash continues it.
                state |= kLineComment;
                return n;
            }
            i = end - 1;
            needBlock = true;
            continue;
        }
        // Checked after comment tokens, so a token made of word bytes, such as "rem ", wins over
        // the word.
        if (wordChar) {
            wordStart = i;
            onlyBlanks = commandStart = false;
            continue;
        }
        if (rules.tripleQuotes && (c == '"' || c == '\'') &&
            StartsAt(line, i, c == '"' ? "\"\"\"" : "'''")) {
            put(i, kColourString);
            state |= c == '"' ? kTriple0 : kTriple1;
            // `i` ends on the third quote, so the string's bytes start after it.
            i += 2;
            onlyBlanks = commandStart = false;
            continue;
        }
        if (c == rules.verbatimPrefix && c && VerbatimQuoteAt(line, i + 1)) {
            put(i, kColourString);
            state |= kQuote2;
            // Lands on the double quote after an optional "$": for @$"x" at 0, i becomes 2 and the
            // walk goes on at 3 inside kQuote2.
            i = line.find('"', i);
            onlyBlanks = commandStart = false;
            continue;
        }
        const size_t quote = Contains(rules.quotes, c) ? rules.quotes.find(c) : kNone;
        if (quote != kNone &&
            (rules.quoteAfterWord || i == 0 || !IsWordByte(ByteAt(line, i - 1)))) {
            put(i, kColourString);
            // The quote's index in rules.quotes picks its bit: the second quote byte sets kQuote1.
            state |= kQuote0 << quote;
            onlyBlanks = commandStart = false;
            continue;
        }
        // A directive opens only where nothing but blanks precede it, and never inside one.
        if (rules.directive && c == rules.directive && onlyBlanks && !directive) {
            put(i, kColourPreprocessor);
            state |= kDirective;
            onlyBlanks = commandStart = false;
            continue;
        }
        // A separator sets commandStart unless the escape byte precedes it; blanks leave both
        // flags as they are, and any other byte clears them.
        if (Contains(rules.commandSeparators, c) &&
            !(rules.separatorEscape && i > 0 && line[i - 1] == rules.separatorEscape))
            commandStart = true;
        else if (!IsBlank(static_cast<unsigned char>(c)))
            onlyBlanks = commandStart = false;
        // Inside a directive no operator blocks are put, so it stays one preprocessor block apart
        // from its strings and comments.
        if (!directive && blocks && !blocks->empty() && blocks->back().colour != kColourOperator) {
            put(i, kColourOperator);
            needBlock = true;
        }
    }
    // A word running to the line's end is closed here.
    endWord(n);
    return n;
}

}  // namespace vl
