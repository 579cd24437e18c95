/*
 * Keeps one failure at a time: each setter clears the other kind's fields, so Text returns the
 * description only when no function name is set.
 */
#include "text/FileError.h"

#include "platform/SystemError.h"

namespace vl {

void FileError::SetSystemError(const std::string& functionName, int number) {
    m_functionName = functionName;
    m_number = number;
    m_description.clear();
}

void FileError::SetDescription(const std::string& description) {
    m_functionName.clear();
    m_number = 0;
    m_description = description;
}

std::string FileError::Text() const {
    if (m_functionName.empty()) return m_description;
    return SystemErrorText(m_number);
}

}  // namespace vl
