#pragma once
// Markup languages: element names right after "<" or "</" (also "<!" and "<?" declarations),
// attribute names inside tags, entity names after "&", "<!-- -->" comments, and optional script
// sections ("<% %>", "<?php ?>") walked with the rules of their script language.

#include <cstdint>
#include <string_view>

#include "syntax/SyntaxRuleParser.h"

namespace vl {

class CSyntaxMarkupParser : public CSyntaxRuleParser {
public:
    // Markup state bits; the script rules use the common bits below kLanguageState.
    enum : uint32_t {
        kMarkupComment = kLanguageState,
        kInTag = kLanguageState << 1,
        kTagQuote = kLanguageState << 2,
        kTagQuote1 = kLanguageState << 3,
        kScript = kLanguageState << 4,
    };
    // Tables: elements, attributes and entities; the script rules use tables from 3 on.
    enum : size_t { kElements = 0, kAttributes = 1, kEntities = 2 };

    uint32_t ParseLine(uint32_t state, std::string_view line, SyntaxBlocks* blocks) const override;

protected:
    // Length of a script opening token at i ("<%=", "<?php"), or 0.
    size_t ScriptOpenAt(std::string_view line, size_t i) const;

    std::string_view m_scriptOpen;  // "<%" or "<?"; empty without scripts
    std::string_view m_scriptClose;
    ScanRules m_scriptRules;

private:
    size_t TagAt(uint32_t& state, std::string_view line, size_t i, SyntaxBlocks* blocks) const;
    size_t EntityAt(std::string_view line, size_t i, SyntaxBlocks* blocks) const;
    size_t InTag(uint32_t& state, std::string_view line, size_t i, SyntaxBlocks* blocks) const;
};

}  // namespace vl
