#pragma once
// A language's keyword list as an open-addressing hash table, so that looking up a word costs one
// hash and, nearly always, at most one comparison, with no allocation. The words are views of
// static storage that outlives the table.

#include <cstddef>
#include <cstdint>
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
    // The number of entries given, repeated ones included.
    size_t Size() const { return m_size; }
    bool CaseSensitive() const { return m_caseSensitive; }

private:
    size_t Hash(std::string_view word) const;
    bool Equal(std::string_view a, std::string_view b) const;

    std::vector<std::string_view> m_slots;  // a power of two; an empty view marks a free slot
    uint64_t m_lengths = 0;                 // bit n: some entry has n bytes (63: 63 or more)
    size_t m_size = 0;
    bool m_caseSensitive = true;
};

}  // namespace vl
