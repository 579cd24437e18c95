/*
 * Highlights Perl with three pieces layered on a keyword table. QuoteLikeEnd measures quote-like
 * operators and "/" matches, using QuoteParts to count the delimited parts, ClosingOf to pair
 * bracket delimiters and MatchSlashAt to tell a match from a division. LineStart tracks POD
 * documentation through the kPod bit in the line state, which carries from one line to the next,
 * so lines from "=word" through "=cut" are coloured as comments. The constructor sets '#'
 * comments, multi-line strings and the "$@%" word starts.
 */
#include "syntax/SyntaxParsers.h"

#include <algorithm>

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

char ClosingOf(char open) {
    // Bracket delimiters close with their partner and any other character closes with itself;
    // QuoteLikeEnd uses open == close to tell the two kinds apart.
    switch (open) {
        case '(':
            return ')';
        case '[':
            return ']';
        case '{':
            return '}';
        case '<':
            return '>';
        default:
            return open;
    }
}

// The number of delimited parts of a quote-like operator: s/a/b/ has two; 0 for other words.
int QuoteParts(std::string_view op) {
    // These operators have one delimited body, as in q(...) or m{...}.
    if (op == "q" || op == "qq" || op == "qw" || op == "qx" || op == "qr" || op == "m") return 1;
    // s, tr and y have a search part and a replacement part.
    if (op == "s" || op == "tr" || op == "y") return 2;
    return 0;
}

// A "/" here starts a match rather than a division: after "=~", "(", ",", an operator, the start
// of the line or a word such as split.
bool MatchSlashAt(std::string_view line, size_t i) {
    using namespace syntax;
    // Walks back over blanks to the last non-blank before the '/'; reaching column 0 means the '/'
    // opens the line, so it starts a match.
    size_t k = i;
    while (k > 0 && IsBlank(ByteAt(line, k - 1)))
        --k;
    if (k == 0) return true;
    const char before = line[k - 1];
    // After "=~", "(", ",", "&&" or the other listed characters a value is expected, so the "/"
    // starts a pattern.
    if (std::string_view("~(,=!&|;{?:").find(before) != std::string_view::npos) return true;
    // Otherwise it finds the word ending just before the blanks; start equals k when the previous
    // character is not a word byte, as with ')' in "(a) / 2", giving an empty word that matches
    // nothing, so it is a division.
    size_t start = k;
    while (start > 0 && IsWordByte(ByteAt(line, start - 1)))
        --start;
    // A word preceded by '$' or '@' is a variable, so "$x / 2" is a division.
    if (start > 0 && (line[start - 1] == '$' || line[start - 1] == '@')) return false;
    static constexpr std::string_view kBefore[] = {"split", "grep", "if",     "unless", "and",
                                                   "or",    "not",  "return", "when",   "while"};
    const std::string_view word = line.substr(start, k - start);
    // Only the listed words make a match: "split /,/" is a pattern, while "foo / 2" is a division.
    return std::find(std::begin(kBefore), std::end(kBefore), word) != std::end(kBefore);
}

}  // namespace

// Quote-like operators (q(...), qw/.../, m{...}, s/a/b/g, tr/a/b/) and matches (/.../), whose
// text may hold "#" and quotes. Each must end on its line; one that does not runs to the end.
size_t CSyntaxParserPerl::QuoteLikeEnd(std::string_view line, size_t word, size_t i) const {
    using namespace syntax;
    // A bare "/" match has one part; a preceding word replaces this with its QuoteParts count.
    int parts = 1;
    // word is the index where the word before the delimiter starts, or npos when there is none,
    // and i is the delimiter's index, directly after that word.
    if (word != std::string_view::npos) {
        parts = QuoteParts(line.substr(word, i - word));
        if (!parts) return 0;
        // $h{s}, ->s(...), -s $file and s => 1 are no operators.
        if (word > 0 && (line[word - 1] == '>' || line[word - 1] == '-' || line[word - 1] == '{'))
            return 0;
        // The delimiter must follow the word at once: a blank or one of ",;=#)]}>" means the word
        // is used plainly, as in "s => 1" or "y = 2".
        const char d = line[i];
        if (IsBlank(static_cast<unsigned char>(d)) ||
            std::string_view(",;=#)]}>").find(d) != std::string_view::npos)
            return 0;
    } else if (line[i] != '/' || !MatchSlashAt(line, i)) {
        return 0;
    }
    // Tracing "s/a/b/g" with i at 1: part 0 stops at the '/' at 3 and part 1 at the '/' at 5. With
    // same-character delimiters the closing '/' of one part also opens the next, so pos is simply
    // left on it.
    char open = line[i];
    char close = ClosingOf(open);
    size_t pos = i;
    for (int part = 0; part < parts; ++part) {
        // depth counts nested brackets, as in m{a{2}}; when open == close there is no nesting and
        // the first unescaped close ends the part.
        int depth = 1;
        for (++pos; pos < line.size(); ++pos) {
            const char c = line[pos];
            if (c == '\\') {
                // A backslash skips the next character, so "\/" does not end the part.
                ++pos;
            } else if (open != close && c == open) {
                ++depth;
            } else if (c == close && --depth == 0) {
                break;
            }
        }
        if (pos >= line.size()) return line.size();
        if (part + 1 < parts && open != close) {
            // s{a}{b}: the second part has delimiters of its own, maybe after blanks.
            pos = SkipBlanks(line, pos + 1);
            if (pos >= line.size()) return line.size();
            // For "s{a} {b}", pos lands on the second '{', which becomes the new opener.
            open = line[pos];
            close = ClosingOf(open);
        }
    }
    // Steps past the last closing delimiter and then over trailing letters, such as the "g" in
    // s/a/b/g; for that example the result is 7, the index just after the operator.
    ++pos;
    while (pos < line.size() && IsAsciiLetter(ByteAt(line, pos)))
        ++pos;  // modifiers
    return pos;
}

CSyntaxParserPerl::CSyntaxParserPerl() {
    id = 16;
    name = "Perl";
    extensions = "pl";
    lineComment = "#";
    m_rules.lineComments[0] = {"#", CommentToken::kAnywhere, false, /*notAfter=*/"$"};  // $#list
    m_rules.quotes = "\"'`";
    // Quoted strings may continue onto the following lines.
    m_rules.stringsSpanLines = true;
    m_rules.wordStartChars = "$@%";
    SetTable(0, kPerlWords, /*caseSensitive=*/false);
}

// Documentation runs from a line starting with "=word" to a line starting with "=cut".
size_t CSyntaxParserPerl::LineStart(uint32_t& state, std::string_view line, size_t first,
                                    SyntaxBlocks* blocks) const {
    // A POD command needs '=' in column 0 followed by an ASCII letter, so "==" or "= 1" never
    // start documentation.
    const bool command =
        first == 0 && line[0] == '=' && syntax::IsAsciiLetter(syntax::ByteAt(line, 1));
    // Outside POD, a line that is not a command goes to the normal scan.
    if (!(state & kPod) && !command) return 0;
    // Any line in or entering POD other than "=cut" sets the bit; "=cut" clears it but is still
    // coloured as a comment itself.
    if (syntax::StartsAt(line, 0, "=cut"))
        state &= ~kPod;
    else
        state |= kPod;
    // Colouring starts at column 0, so the whole line, indentation included, becomes a comment.
    return ColourRest(line, 0, kColourComment, blocks);
}

}  // namespace vl
