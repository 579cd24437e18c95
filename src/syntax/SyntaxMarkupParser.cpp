/*
 * Colours markup one line at a time, walking left to right with a state word whose bits (open
 * comment, inside a tag, which quote is open, inside a script) carry over into the next line.
 * ParseLine tries the cases in a fixed order: script text, an open comment, a script opener, a
 * quoted value, the inside of a tag, then comments, tags and entities in plain text. TagAt,
 * EntityAt and InTag each take one token, set or clear state bits through the reference, and
 * return the index just after it. TagAt and EntityAt return 0 when no token starts there, which
 * leaves the character as plain text. Script text goes to the base Scan with the script rules
 * until the close token.
 */
#include "syntax/SyntaxMarkupParser.h"

#include "syntax/SyntaxChars.h"

namespace vl {

namespace {

using namespace syntax;

constexpr size_t kNone = std::string_view::npos;

// Word bytes plus '-', ':' and '.', so a name such as "http-equiv" or "xml:lang" is taken as one
// word.
bool IsNameChar(char c) {
    return IsWordByte(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '.';
}

// Adds a block unless the text at i already has that colour.
void Colour(size_t i, int colour, SyntaxBlocks* blocks) {
    // Appends only when the colour changes, so consecutive tokens of the same colour share one
    // block.
    if (blocks && (blocks->empty() || blocks->back().colour != colour))
        CSyntaxParser::AddBlock(static_cast<int>(i), colour, blocks);
}

}  // namespace

size_t CSyntaxMarkupParser::ScriptOpenAt(std::string_view line, size_t i) const {
    // Returns 0 when no opener is set (a language without scripts) or when the opener is not at i.
    if (m_scriptOpen.empty() || !StartsAt(line, i, m_scriptOpen)) return 0;
    // "<?xml" matches the "<?" opener but is a declaration; returning 0 lets TagAt colour it as a
    // tag.
    if (StartsAt(line, i, "<?xml", /*ignoreCase=*/true)) return 0;
    size_t length = m_scriptOpen.size();
    // The whole "<?php" word belongs to the opener, so with "<?" set, "<?php echo" gives 5 and
    // "php" is not scanned as script.
    if (StartsAt(line, i, "<?php", /*ignoreCase=*/true)) length = 5;
    const char after = i + length < line.size() ? line[i + length] : '\0';
    // One '=' or '@' right after the opener is part of it: with "<%", the texts "<%=" and "<%@"
    // both give 3.
    if (after == '=' || after == '@') ++length;
    return length;
}

uint32_t CSyntaxMarkupParser::ParseLine(uint32_t state, std::string_view line,
                                        SyntaxBlocks* blocks) const {
    const size_t n = line.size();
    size_t i = 0;
    while (i < n) {
        if (state & kScript) {
            // When the close token is not on this line, Scan returns n or more; the loop ends with
            // kScript still set for the next line.
            const size_t end = Scan(m_scriptRules, state, line, i, blocks, m_scriptClose);
            if (end >= n) break;
            PutBlock(static_cast<int>(end), kColourPreprocessor, blocks);
            // Clears kScript and the script's own bits below kLanguageState, but keeps the markup
            // bits. In `<a href="<%= x %>">`, kInTag and kTagQuote survive the "%>", so the text
            // after it is coloured as a string again.
            state &= ~(kScript | (kLanguageState - 1));
            i = end + m_scriptClose.size();
            if (i < n) {
                const bool quoted = state & (kTagQuote | kTagQuote1);
                Colour(i,
                       quoted             ? kColourString
                       : (state & kInTag) ? kColourOperator
                                          : kColourNormal,
                       blocks);
            }
            continue;
        }
        if (state & kMarkupComment) {
            // The comment runs to "-->" or to the end of the line; in the second case
            // kMarkupComment stays set for the next line.
            Colour(i, kColourComment, blocks);
            const size_t end = line.find("-->", i);
            if (end == kNone) break;
            state &= ~kMarkupComment;
            // Skipping the three bytes of "-->" leaves them in comment colour.
            i = end + 3;
            if (i < n) Colour(i, kColourNormal, blocks);
            continue;
        }
        // The script opener is checked before quotes and tags, so it is also found inside
        // attribute values and tags.
        if (const size_t open = ScriptOpenAt(line, i)) {
            PutBlock(static_cast<int>(i), kColourPreprocessor, blocks);
            state |= kScript;
            i += open;
            continue;
        }
        if (state & (kTagQuote | kTagQuote1)) {
            Colour(i, kColourString, blocks);
            const char quote = (state & kTagQuote) ? '"' : '\'';
            size_t j = i;
            // Stops at the matching quote or at a script opener; in the second case the next pass
            // of the loop enters the script.
            while (j < n && line[j] != quote && !ScriptOpenAt(line, j))
                ++j;
            // The closing quote is consumed and stays string-coloured; with no closing quote on
            // the line, the quote bit carries over.
            if (j < n && line[j] == quote) {
                state &= ~(kTagQuote | kTagQuote1);
                ++j;
            }
            i = j;
            continue;
        }
        if (state & kInTag) {
            i = InTag(state, line, i, blocks);
            continue;
        }
        if (StartsAt(line, i, "<!--")) {
            Colour(i, kColourComment, blocks);
            state |= kMarkupComment;
            i += 4;
            continue;
        }
        if (line[i] == '<') {
            if (const size_t next = TagAt(state, line, i, blocks)) {
                i = next;
                continue;
            }
        } else if (line[i] == '&') {
            if (const size_t next = EntityAt(line, i, blocks)) {
                i = next;
                continue;
            }
        }
        // Plain text runs up to the next '<' or '&'. The search starts at i + 1 so that a '<' or
        // '&' that opened no tag or entity is not found again.
        Colour(i, kColourNormal, blocks);
        const size_t next = line.find_first_of("<&", i + 1);
        i = next == kNone ? n : next;
    }
    return NextState(m_scriptRules, state, line);
}

size_t CSyntaxMarkupParser::TagAt(uint32_t& state, std::string_view line, size_t i,
                                  SyntaxBlocks* blocks) const {
    // One '/', '!' or '?' may follow '<'. A letter-like byte must come next, so "< b" or "<3"
    // returns 0 and stays plain text.
    size_t start = i + 1;
    if (start < line.size() && (line[start] == '/' || line[start] == '!' || line[start] == '?'))
        ++start;
    if (start >= line.size() || !IsLetterLike(static_cast<unsigned char>(line[start]))) return 0;
    size_t end = start;
    while (end < line.size() && IsNameChar(line[end]))
        ++end;
    // The '<' and any prefix are coloured as operators; the name gets keyword colour only when it
    // is in the element table.
    PutBlock(static_cast<int>(i), kColourOperator, blocks);
    if (blocks) {
        const bool known = m_tables[kElements].Contains(line.substr(start, end - start));
        PutBlock(static_cast<int>(start), known ? kColourKeyword : kColourNormal, blocks);
    }
    // Returns the end of the name with kInTag set; InTag handles the rest of the tag, on later
    // lines too.
    state |= kInTag;
    return end;
}

size_t CSyntaxMarkupParser::EntityAt(std::string_view line, size_t i, SyntaxBlocks* blocks) const {
    size_t end = i + 1;
    const bool numeric = end < line.size() && line[end] == '#';
    if (numeric) ++end;
    while (end < line.size() && IsWordByte(static_cast<unsigned char>(line[end])))
        ++end;
    // Rejected unless a ';' ends the name on this line and the name is not empty, so "&;", "&#;"
    // and "& x" return 0.
    if (end >= line.size() || line[end] != ';' || end == i + 1 + (numeric ? 1 : 0)) return 0;
    if (blocks) {
        int colour = kColourNormal;
        // A numeric entity such as "&#38;" takes number colour. A named one is coloured only when
        // it is in the entity table.
        if (numeric)
            colour = kColourNumber;
        else if (m_tables[kEntities].Contains(line.substr(i + 1, end - i - 1)))
            colour = kColourKeyword3;
        PutBlock(static_cast<int>(i), colour, blocks);
    }
    // The returned index is just past the ';', so "&amp;" at i consumes 5 bytes.
    return end + 1;
}

size_t CSyntaxMarkupParser::InTag(uint32_t& state, std::string_view line, size_t i,
                                  SyntaxBlocks* blocks) const {
    const char c = line[i];
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    // A tag ends at '>' or at the two-byte "/>" or "?>". The markup after it goes back to normal
    // colour.
    if (c == '>' || ((c == '/' || c == '?') && next == '>')) {
        Colour(i, kColourOperator, blocks);
        state &= ~kInTag;
        const size_t after = i + (c == '>' ? 1 : 2);
        if (after < line.size()) Colour(after, kColourNormal, blocks);
        return after;
    }
    if (c == '"' || c == '\'') {
        Colour(i, kColourString, blocks);
        // The quote's kind is recorded in the state; the value itself is scanned by the
        // quoted-value branch of ParseLine.
        state |= c == '"' ? kTagQuote : kTagQuote1;
        return i + 1;
    }
    // '#' followed by a name character also starts a word; "#name" counts as known when "name" is
    // an attribute.
    if (IsNameChar(c) || (c == '#' && IsNameChar(next))) {
        size_t end = i + 1;
        while (end < line.size() && IsNameChar(line[end]))
            ++end;
        if (blocks) {
            const std::string_view word = line.substr(i, end - i);
            const CKeywordTable& attributes = m_tables[kAttributes];
            const bool known = attributes.Contains(word) ||
                               (word[0] == '#' && attributes.Contains(word.substr(1)));
            int colour = known ? kColourKeyword2 : kColourNormal;
            // An unknown word that IsNumber accepts takes number colour instead of normal.
            if (!known && IsNumber(word)) colour = kColourNumber;
            PutBlock(static_cast<int>(i), colour, blocks);
        }
        return end;
    }
    // Any other character (such as '=' or a blank) is coloured as an operator and consumed one
    // byte at a time.
    Colour(i, kColourOperator, blocks);
    return i + 1;
}

}  // namespace vl
