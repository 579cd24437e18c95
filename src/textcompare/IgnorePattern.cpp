#include "textcompare/IgnorePattern.h"

#include <regex.h>
#include <climits>
#include <mutex>

namespace vl {

struct CIgnorePattern::Compiled {
    re_pattern_buffer buffer{};
    char fastmap[256] = {};
};

CIgnorePattern::CIgnorePattern(const std::string& pattern) : m_compiled(new Compiled) {
    re_pattern_buffer& buffer = m_compiled->buffer;
    buffer.fastmap = m_compiled->fastmap;
    // The syntax bits are process-wide; they are 0 only while this pattern compiles, and two
    // threads must not switch them at once.
    static std::mutex syntaxLock;
    const std::lock_guard<std::mutex> lock(syntaxLock);
    const reg_syntax_t saved = re_syntax_options;
    re_syntax_options = 0;
    const char* error = re_compile_pattern(pattern.data(), pattern.size(), &buffer);
    re_syntax_options = saved;
    m_valid = error == nullptr;
    // Built now rather than by the first search, so that threads may share the pattern.
    if (m_valid) re_compile_fastmap(&buffer);
}

CIgnorePattern::~CIgnorePattern() {
    m_compiled->buffer.fastmap = nullptr;  // not heap memory; regfree must not free it
    regfree(&m_compiled->buffer);          // also safe after a failed compile
}

bool CIgnorePattern::Matches(std::string_view text) const {
    if (!m_valid || text.size() > static_cast<size_t>(INT_MAX)) return false;
    const regoff_t length = static_cast<regoff_t>(text.size());
    return re_search(&m_compiled->buffer, text.data(), length, 0, length, nullptr) >= 0;
}

}  // namespace vl
