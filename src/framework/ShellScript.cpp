/*
 * Quotes text for a POSIX shell and writes one-line scripts that start the program.
 */
#include "framework/ShellScript.h"

#include <cerrno>

#include "platform/AtomicFile.h"
#include "platform/FileDescriptor.h"

namespace vl {

std::string ShellQuote(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

bool WriteShellScript(const std::string& path, std::string_view commandLine) {
    // Only into a regular file (through its links): a FIFO would hang the write.
    if (const int refused = ResolveWriteTarget(path).error) {
        errno = refused;
        return false;
    }
    // The 0777 is reduced by the umask, so with a mask of 022 a new script gets 0755.
    UniqueFd fd = OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0777);
    if (!fd) return false;
    std::string text = "#!/bin/sh\n";
    text.append(commandLine);
    text += '\n';
    const bool written = WriteAll(fd.get(), text.data(), text.size()).Ok();
    // The close result counts as well as the write's.
    return fd.Close() == 0 && written;
}

}  // namespace vl
