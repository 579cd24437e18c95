#pragma once
// A compiled pattern of lines that a text comparison treats as unimportant.

#include <memory>
#include <string>
#include <string_view>

namespace vl {

// GNU regular expression syntax with no syntax option bits, case-sensitive. A pattern that does
// not compile matches nothing.
class CIgnorePattern {
public:
    explicit CIgnorePattern(const std::string& pattern);
    ~CIgnorePattern();
    CIgnorePattern(const CIgnorePattern&) = delete;
    CIgnorePattern& operator=(const CIgnorePattern&) = delete;

    bool IsValid() const { return m_valid; }
    // True when the pattern matches anywhere in text.
    bool Matches(std::string_view text) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> m_compiled;
    bool m_valid = false;
};

}  // namespace vl
