/*
 * Matches a wildcard pattern against a name byte by byte, with both sides folded by FoldNameByte.
 * MatchWildcard builds a Matcher over the two views and asks whether pattern position 0 matches
 * name position 0. Step handles one pattern element and recurses through Match for the rest.
 * ParseClass reads a bracket class in place each time one is reached. When the pattern has two or
 * more branching elements, Match caches every (pattern, name) position pair, so each pair is
 * worked out once.
 */
#include "platform/Wildcard.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vl {

namespace {

constexpr char kEscape = '`';
constexpr char kUpToDot = 0x1A;

// One bracket class starting at pattern[p] == '['. Sets `end` past its ']' and `member` to
// whether c belongs to it; false when the class is not closed.
bool ParseClass(std::string_view pattern, size_t p, unsigned char c, size_t& end, bool& member) {
    size_t i = p + 1;
    // A '!' right after '[' negates the class. "[]" is an empty class that matches nothing, and
    // "[!]" matches any byte.
    const bool negate = i < pattern.size() && pattern[i] == '!';
    if (negate) ++i;
    bool found = false;
    while (i < pattern.size() && pattern[i] != ']') {
        if (pattern[i] == kEscape && ++i >= pattern.size()) return false;
        const unsigned char low = FoldNameByte(pattern[i++]);
        unsigned char high = low;
        // A '-' forms a range only between two members; in "a-]" it is a member itself. Both ends
        // are folded, so "[A-C]" accepts "b".
        if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
            ++i;
            if (pattern[i] == kEscape && ++i >= pattern.size()) return false;
            high = FoldNameByte(pattern[i++]);
        }
        if (c >= low && c <= high) found = true;
    }
    if (i >= pattern.size()) return false;
    end = i + 1;
    member = found != negate;
    return true;
}

class Matcher {
public:
    Matcher(std::string_view pattern, std::string_view name) : m_pattern(pattern), m_name(name) {
        // Two or more stars revisit the same positions again and again; remembering the answers
        // keeps a pattern like "*a*a*a*a*b" from taking exponential time on a long name.
        size_t branches = 0;
        for (const char c : pattern)
            branches += c == '*' || c == '!' || c == kUpToDot;
        // Memo entries are -1 for unknown, 0 or 1; the key is p times (name length + 1) plus n.
        if (branches >= 2) m_memo.assign((pattern.size() + 1) * (name.size() + 1), -1);
    }

    bool Match(size_t p, size_t n) {
        // The pattern has ended, so this is a match only if the name has ended too.
        if (p == m_pattern.size()) return n == m_name.size();
        if (m_memo.empty()) return Step(p, n);
        const size_t key = p * (m_name.size() + 1) + n;
        if (m_memo[key] >= 0) return m_memo[key] != 0;
        const bool result = Step(p, n);
        m_memo[key] = result ? 1 : 0;
        return result;
    }

private:
    bool Step(size_t p, size_t n) {
        const char c = m_pattern[p];
        const bool nameLeft = n < m_name.size();
        switch (c) {
            case '*':
                // The longest run is tried first: k falls from the name's end down to n.
                for (size_t k = m_name.size() + 1; k-- > n;)
                    if (Match(p + 1, k)) return true;
                return false;
            case '?':
                return nameLeft && Match(p + 1, n + 1);
            case '[': {
                if (!nameLeft) return false;
                size_t end = 0;
                bool member = false;
                if (!ParseClass(m_pattern, p, FoldNameByte(m_name[n]), end, member) || !member)
                    return false;
                return Match(end, n + 1);
            }
            case kEscape:
                if (p + 1 >= m_pattern.size() || !nameLeft) return false;
                return FoldNameByte(m_pattern[p + 1]) == FoldNameByte(m_name[n]) &&
                       Match(p + 2, n + 1);
            case '!':
                // The rest of the pattern is tried at the same name position and the answer is
                // inverted; a '!' at the very end matches nothing.
                return p + 1 < m_pattern.size() && !Match(p + 1, n);
            case kUpToDot: {
                size_t dot = m_name.find('.', n);
                if (dot == std::string_view::npos) dot = m_name.size();
                // Candidate ends run from the first '.' at or after n down to n, leaving the dot
                // itself for the rest of the pattern. With "read.me" at 0, the rest is tried at 4,
                // 3, 2, 1 and 0.
                for (size_t k = dot + 1; k-- > n;)
                    if (Match(p + 1, k)) return true;
                return false;
            }
            default:
                return nameLeft && FoldNameByte(c) == FoldNameByte(m_name[n]) &&
                       Match(p + 1, n + 1);
        }
    }

    std::string_view m_pattern;
    std::string_view m_name;
    std::vector<int8_t> m_memo;
};

}  // namespace

bool MatchWildcard(std::string_view pattern, std::string_view name) {
    return Matcher(pattern, name).Match(0, 0);
}

unsigned char FoldNameByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    // In a multi-byte locale, a byte of 0x80 or more is returned unchanged.
    if (u >= 0x80 && MB_CUR_MAX > 1) return u;
    return static_cast<unsigned char>(std::tolower(u));
}

bool IsWellFormedWildcard(std::string_view pattern) {
    if (pattern.empty()) return false;
    for (size_t p = 0; p < pattern.size(); ++p) {
        if (pattern[p] == kEscape) {
            if (++p >= pattern.size()) return false;
        } else if (pattern[p] == '[') {
            size_t end = 0;
            bool member = false;
            if (!ParseClass(pattern, p, 0, end, member)) return false;
            // Resume at the class's ']', which the loop's increment then steps past.
            p = end - 1;
        }
    }
    return true;
}

}  // namespace vl
