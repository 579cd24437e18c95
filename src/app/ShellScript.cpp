/*
 * Builds small POSIX shell scripts: ShellQuote makes one argument literal for sh, and
 * WriteShellScript writes a command line below a #!/bin/sh line.
 */
#include "app/ShellScript.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vl {

std::string ShellQuote(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        // Inside single quotes only the quote itself is special, so it becomes '\'' (close,
        // escaped quote, reopen): it's gives 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

bool WriteShellScript(const std::string& path, std::string_view commandLine) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0777);
    if (fd < 0) return false;
    std::string text = "#!/bin/sh\n";
    text.append(commandLine);
    text += '\n';
    size_t done = 0;
    bool ok = true;
    // A partial write resumes at done and EINTR retries; a zero or negative count stops with
    // false, but the file is still closed.
    while (ok && done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        ok = put > 0;
        if (ok) done += static_cast<size_t>(put);
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace vl
