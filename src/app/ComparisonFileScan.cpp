#include "app/ComparisonFileScan.h"

namespace vl {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The code a numeric character reference at text[0] == '&' stands for, computed as the XML
// parser computes it (its unsigned 32-bit place value wraps, so "&#x100000000;" is 0 to it too,
// and so are "&#;" and "&#x;"); length receives how much of the text it spans. False when the
// parser would not read a reference there and keeps the "&" as it is.
bool CharacterReference(std::string_view text, unsigned long& code, size_t& length) {
    if (text.size() < 3 || text[1] != '#') return false;
    const bool hex = text[2] == 'x';
    const size_t digitsStart = hex ? 3 : 2;
    if (digitsStart >= text.size()) return false;
    const size_t semicolon = text.find(';', digitsStart);
    if (semicolon == std::string_view::npos) return false;
    code = 0;
    unsigned int place = 1;
    for (size_t i = semicolon; i-- > digitsStart;) {
        const char c = text[i];
        unsigned int digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned int>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned int>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned int>(c - 'A' + 10);
        else
            return false;
        code += place * digit;
        place *= hex ? 16u : 10u;
    }
    length = semicolon + 1;
    return true;
}

// Codes from here on are beyond what the parser can encode: it drops the reference without a
// trace, so that "/a&#x200000;b" would read as "/ab".
constexpr unsigned long kFirstDroppedCode = 0x200000;

// Whether the attribute value, as the parser reads its references, holds a NUL character or a
// reference the parser drops.
bool HoldsNul(std::string_view value) {
    for (size_t i = value.find('&'); i != std::string_view::npos; i = value.find('&', i)) {
        unsigned long code = 0;
        size_t length = 1;
        if (CharacterReference(value.substr(i), code, length) &&
            (code == 0 || code >= kFirstDroppedCode))
            return true;
        i += length;
    }
    return false;
}

struct Attribute {
    size_t start;  // where its leading white space starts
    size_t end;    // just after its closing quote
    std::string_view name;
};

class Scanner {
public:
    Scanner(std::string_view text, AttributeFilter isKnown) : m_text(text), m_isKnown(isKnown) {}

    ScannedComparisonFile Run() {
        size_t at = 0;
        while ((at = m_text.find('<', at)) != std::string_view::npos)
            at = SkipMarkup(at);
        m_result.text.append(m_text.substr(m_copied));
        return std::move(m_result);
    }

private:
    // Past the markup that starts at text[at] == '<'.
    size_t SkipMarkup(size_t at) {
        const std::string_view rest = m_text.substr(at);
        if (rest.starts_with("<!--")) return Past(at + 4, "-->");
        if (rest.starts_with("<![CDATA[")) return Past(at + 9, "]]>");
        if (rest.starts_with("<?")) return Past(at + 2, "?>");
        if (rest.starts_with("<!") || rest.starts_with("</")) return Past(at + 2, ">");
        return StartTag(at);
    }

    size_t Past(size_t from, std::string_view end) const {
        const size_t found = m_text.find(end, from);
        return found == std::string_view::npos ? m_text.size() : found + end.size();
    }

    size_t NameEnd(size_t at) const {
        while (at < m_text.size() && !IsSpace(m_text[at]) && m_text[at] != '/' &&
               m_text[at] != '>' && m_text[at] != '=')
            ++at;
        return at;
    }

    size_t SkipSpace(size_t at) const {
        while (at < m_text.size() && IsSpace(m_text[at]))
            ++at;
        return at;
    }

    size_t StartTag(size_t at) {
        const size_t nameEnd = NameEnd(at + 1);
        if (nameEnd == at + 1) return at + 1;
        const size_t ordinal = m_tags++;
        std::vector<Attribute> attributes;
        bool nul = false;
        size_t next = nameEnd;
        for (;;) {
            const size_t start = next;
            next = SkipSpace(next);
            if (next >= m_text.size()) return next;
            if (m_text[next] == '>' || m_text[next] == '/') break;
            const size_t attributeNameEnd = NameEnd(next);
            const std::string_view name = m_text.substr(next, attributeNameEnd - next);
            size_t equals = SkipSpace(attributeNameEnd);
            if (name.empty() || equals >= m_text.size() || m_text[equals] != '=') return next;
            const size_t open = SkipSpace(equals + 1);
            if (open >= m_text.size() || (m_text[open] != '"' && m_text[open] != '\'')) return next;
            const size_t close = m_text.find(m_text[open], open + 1);
            if (close == std::string_view::npos) return m_text.size();
            nul = nul || HoldsNul(m_text.substr(open + 1, close - open - 1));
            attributes.push_back({start, close + 1, name});
            next = close + 1;
        }
        if (nul)
            m_result.nulTags.push_back(
                {ordinal, std::string(m_text.substr(at + 1, nameEnd - at - 1))});
        if (attributes.size() > ScannedComparisonFile::kMaxAttributes) Trim(nameEnd, attributes);
        return next;
    }

    // Copies the tag up to its name, then only the attributes the reader knows.
    void Trim(size_t nameEnd, const std::vector<Attribute>& attributes) {
        m_result.text.append(m_text.substr(m_copied, nameEnd - m_copied));
        for (const Attribute& attribute : attributes) {
            if (m_isKnown(attribute.name))
                m_result.text.append(
                    m_text.substr(attribute.start, attribute.end - attribute.start));
        }
        m_copied = attributes.back().end;
    }

    std::string_view m_text;
    AttributeFilter m_isKnown;
    ScannedComparisonFile m_result;
    size_t m_copied = 0;  // text before this is in the result already
    size_t m_tags = 0;
};

}  // namespace

ScannedComparisonFile ScanComparisonFile(std::string_view text, AttributeFilter isKnown) {
    return Scanner(text, isKnown).Run();
}

}  // namespace vl
