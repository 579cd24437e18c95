#pragma once
// The last failure of a file operation: either a failed system call with its errno value, or a
// description of the program's own.

#include <string>

namespace vl {

class FileError {
public:
    // Clears the description.
    void SetSystemError(const std::string& functionName, int number);
    // Clears the function name and number.
    void SetDescription(const std::string& description);
    void Clear() { *this = FileError{}; }

    const std::string& FunctionName() const { return m_functionName; }
    int Number() const { return m_number; }
    const std::string& Description() const { return m_description; }
    bool IsSet() const { return !m_functionName.empty() || !m_description.empty(); }

    // What the user is shown: the description when no function failed, otherwise the system's
    // message for the error number.
    std::string Text() const;

private:
    std::string m_functionName;
    int m_number = 0;
    std::string m_description;
};

}  // namespace vl
