#pragma once
// Command-line scripts of a comparison: POSIX shell scripts that start the program with a
// request, written so that no path can be expanded or run by the shell.

#include <string>
#include <string_view>

namespace vl {

// The file dialog's choices for a script.
constexpr const char* kShellScriptFilter = "Shell Scripts (*.sh)|*.sh|All Files (*.*)|*.*||";
constexpr const char* kShellScriptExtension = "sh";
// Shown with the chosen path when the script cannot be written.
constexpr const char* kCannotCreateFileMessage = "Cannot create file \"%s\".";

// The text in single quotes; each single quote inside becomes '\'' so nothing in it is special.
std::string ShellQuote(std::string_view text);

// Creates or truncates the file and writes "#!/bin/sh", the command line and a newline. A file
// it creates is executable where the umask allows. False when the file cannot be created or
// written, or is not a regular file.
[[nodiscard]] bool WriteShellScript(const std::string& path, std::string_view commandLine);

}  // namespace vl
