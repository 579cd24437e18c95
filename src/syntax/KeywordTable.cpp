#include "syntax/KeywordTable.h"

#include <algorithm>

#include "syntax/SyntaxChars.h"

namespace vl {

CKeywordTable::CKeywordTable(std::span<const std::string_view> words, bool caseSensitive)
    : m_words(words.begin(), words.end()), m_caseSensitive(caseSensitive) {
    std::sort(m_words.begin(), m_words.end(),
              [this](std::string_view a, std::string_view b) { return Less(a, b); });
}

bool CKeywordTable::Less(std::string_view a, std::string_view b) const {
    if (m_caseSensitive) return a < b;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char x = syntax::LowerAscii(a[i]);
        const char y = syntax::LowerAscii(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    return a.size() < b.size();
}

bool CKeywordTable::Contains(std::string_view word) const {
    if (word.empty()) return false;
    const auto it = std::lower_bound(
        m_words.begin(), m_words.end(), word,
        [this](std::string_view entry, std::string_view key) { return Less(entry, key); });
    return it != m_words.end() && !Less(word, *it);
}

}  // namespace vl
