/*
 * Builds and probes an open-addressing table of keyword views using linear probing. Hash and Equal
 * follow the same case rule, so words that Equal treats as one always start probing at the same
 * slot. A bit mask of entry lengths lets Contains turn away most words before hashing.
 */
#include "syntax/KeywordTable.h"

#include <algorithm>
#include <bit>

#include "syntax/SyntaxChars.h"

namespace vl {

namespace {

uint64_t LengthBit(size_t length) {
    // Lengths of 63 and more share bit 63, so the shift stays within 64 bits.
    return uint64_t{1} << std::min<size_t>(length, 63);
}

}  // namespace

CKeywordTable::CKeywordTable(std::span<const std::string_view> words, bool caseSensitive)
    : m_size(words.size()), m_caseSensitive(caseSensitive) {
    // At most half full, so that probe runs stay short.
    m_slots.resize(std::bit_ceil(std::max<size_t>(8, 2 * words.size())));
    const size_t mask = m_slots.size() - 1;
    for (const std::string_view word : words) {
        // An empty view marks a free slot, so empty words are never stored.
        if (word.empty()) continue;
        size_t slot = Hash(word) & mask;
        // Probing stops at a free slot or an equal entry, so a repeated word reuses its slot.
        // Since the table is at most half full, the probe always ends; for example, 5 words get 16
        // slots.
        while (!m_slots[slot].empty() && !Equal(m_slots[slot], word))
            slot = (slot + 1) & mask;
        m_slots[slot] = word;
        m_lengths |= LengthBit(word.size());
    }
}

size_t CKeywordTable::Hash(std::string_view word) const {
    // FNV-1a over the bytes, folded to lower case when case does not count.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : word) {
        hash ^= static_cast<unsigned char>(m_caseSensitive ? c : syntax::LowerAscii(c));
        hash *= 1099511628211ull;
    }
    // The shift mixes high bits into the low bits that the mask keeps.
    return static_cast<size_t>(hash ^ (hash >> 29));
}

bool CKeywordTable::Equal(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    if (m_caseSensitive) return a == b;
    for (size_t i = 0; i < a.size(); ++i)
        if (syntax::LowerAscii(a[i]) != syntax::LowerAscii(b[i])) return false;
    return true;
}

bool CKeywordTable::Contains(std::string_view word) const {
    // A default-built table has no length bits, so this returns before the empty slot vector is
    // ever indexed.
    if (word.empty() || !(m_lengths & LengthBit(word.size()))) return false;
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = Hash(word) & mask; !m_slots[slot].empty(); slot = (slot + 1) & mask)
        if (Equal(m_slots[slot], word)) return true;
    return false;
}

}  // namespace vl
