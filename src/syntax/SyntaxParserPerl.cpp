#include "syntax/SyntaxParsers.h"

#include "syntax/SyntaxChars.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kPerlWords[] = {
    "q", "qq", "qw", "qx", "m", "s", "tr", "y", "and", "or", "not", "xor", "eq", "ne", "lt", "gt",
    "le", "ge", "cmp", "abs", "accept", "alarm", "atan2", "bind", "binmode", "bless", "caller",
    "chdir", "chmod", "chomp", "chop", "chown", "chr", "chroot", "close", "closedir", "connect",
    "continue", "cos", "crypt", "dbmclose", "dbmopen", "defined", "delete", "die", "do", "dump",
    "each", "else", "elsif", "eof", "eval", "exec", "exists", "exit", "exp", "fcntl", "fileno",
    "flock", "for", "foreach", "fork", "format", "formline", "getc", "gethostbyaddr",
    "gethostbyname", "getlogin", "getpeername", "getpgrp", "getppid", "getpriority", "getpwnam",
    "getpwuid", "getsockname", "getsockopt", "glob", "gmtime", "goto", "grep", "hex", "if",
    "import", "index", "int", "ioctl", "join", "keys", "kill", "last", "lc", "lcfirst", "length",
    "link", "listen", "local", "localtime", "log", "lstat", "map", "mkdir", "msgctl", "msgget",
    "msgrcv", "msgsnd", "my", "next", "no", "oct", "open", "opendir", "ord", "our", "pack",
    "package", "pipe", "pop", "pos", "print", "printf", "prototype", "push", "quotemeta", "rand",
    "read", "readdir", "readline", "readlink", "readpipe", "recv", "redo", "ref", "rename",
    "require", "reset", "return", "reverse", "rewinddir", "rindex", "rmdir", "scalar", "seek",
    "seekdir", "select", "semctl", "semget", "semop", "send", "setpgrp", "setpriority",
    "setprotoent", "setpwent", "setservent", "setsockopt", "shift", "shmctl", "shmget", "shmread",
    "shmwrite", "shutdown", "sin", "sleep", "socket", "socketpair", "sort", "splice", "split",
    "sprintf", "sqrt", "srand", "stat", "study", "sub", "substr", "symlink", "syscall", "sysopen",
    "sysread", "sysseek", "system", "syswrite", "tell", "telldir", "tie", "tied", "time", "times",
    "truncate", "uc", "ucfirst", "umask", "undef", "unless", "unlink", "unpack", "unshift",
    "untie", "until", "use", "utime", "values", "vec", "wait", "waitpid", "wantarray", "warn",
    "while", "write", "x", "BEGIN", "END", "__FILE__", "__LINE__", "__PACKAGE__", "__DATA__",
    "__END__", "STDIN", "STDOUT", "STDERR", "ARGV", "ENV", "INC",
};
static_assert(std::size(kPerlWords) == 222);
// clang-format on

}  // namespace

CSyntaxParserPerl::CSyntaxParserPerl() {
    id = 16;
    name = "Perl";
    extensions = "pl";
    lineComment = "#";
    m_rules.lineComments[0] = {"#", CommentToken::kAnywhere, false, /*notAfter=*/"$"};  // $#list
    m_rules.quotes = "\"'`";
    m_rules.stringsSpanLines = true;
    m_rules.wordStartChars = "$@%";
    SetTable(0, kPerlWords, /*caseSensitive=*/false);
}

// Documentation runs from a line starting with "=word" to a line starting with "=cut".
size_t CSyntaxParserPerl::LineStart(uint32_t& state, std::string_view line, size_t first,
                                    SyntaxBlocks* blocks) const {
    const bool command =
        first == 0 && line[0] == '=' && syntax::IsAsciiLetter(syntax::ByteAt(line, 1));
    if (!(state & kPod) && !command) return 0;
    PutBlock(0, kColourComment, blocks);
    if (syntax::StartsAt(line, 0, "=cut"))
        state &= ~kPod;
    else
        state |= kPod;
    return line.size();
}

}  // namespace vl
