#pragma once
// A language's keyword list, sorted once so that a lookup is a binary search with no allocation.
// The words are views of static storage that outlives the table.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace vl {

class CKeywordTable {
public:
    CKeywordTable() = default;
    CKeywordTable(std::span<const std::string_view> words, bool caseSensitive);

    // True when `word` is exactly one of the entries (ignoring ASCII case when the table does).
    bool Contains(std::string_view word) const;
    size_t Size() const { return m_words.size(); }
    bool CaseSensitive() const { return m_caseSensitive; }

private:
    bool Less(std::string_view a, std::string_view b) const;

    std::vector<std::string_view> m_words;
    bool m_caseSensitive = true;
};

}  // namespace vl
