#include "syntax/SyntaxParserCpp.h"

#include "syntax/SyntaxChars.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kCppKeywords[] = {
    "_asm", "__asm", "_far16", "__far16", "enum", "__multiple_inheritance", "template", "auto",
    "__based", "__inline", "__single_inheritance", "__virtual_inheritance", "bool", "__cdecl",
    "_cdecl", "int", "this", "break", "__int8", "__int16", "__int32", "__int64", "throw", "case",
    "__declspec", "__leave", "true", "catch", "long", "try", "char", "__except", "__finally",
    "typedef", "class", "const", "const_cast", "namespace", "continue", "new", "typeid", "extern",
    "operator", "typename", "default", "false", "private", "union", "delete", "float", "protected",
    "unsigned", "do", "for", "public", "using", "double", "friend", "register", "dynamic_cast",
    "goto", "reinterpret_cast", "virtual", "else", "if", "return", "void", "explicit", "inline",
    "short", "volatile", "signed", "while", "sizeof", "static", "static_cast", "struct", "switch",
    "mutable", "wchar_t", "__fastcall", "__stdcall", "_stdcall", "_fastcall", "__try", "naked",
    "dllexport", "dllimport", "thread", "uuid", "__uuidof", "__forceinline", "__w64", "nullptr",
    "constexpr", "decltype", "static_assert", "noexcept", "override", "final", "alignas",
    "alignof", "char16_t", "char32_t", "thread_local", "concept", "requires", "co_await",
    "co_return",
};
static_assert(std::size(kCppKeywords) == 109);
// clang-format on

// clang-format off
constexpr std::string_view kCppTypes[] = {
    "LPTSTR", "LPCTSTR", "LPWSTR", "LPCWSTR", "LPTSTR", "LPCTSTR", "CHAR", "WCHAR", "TCHAR",
    "BYTE", "BOOL", "VOID", "LONG", "TRUE", "FALSE", "INT", "UINT", "WORD", "DWORD", "WPARAM",
    "LPARAM", "LRESULT", "BSTR", "COLORREF", "LPCSTR", "LPSTR", "LPVOID", "LRESULT", "WNDPROC",
    "POSITION", "LPRECT", "HANDLE",
};
static_assert(std::size(kCppTypes) == 32);
// clang-format on

constexpr size_t kNone = std::string_view::npos;

}  // namespace

CSyntaxParserCpp::CSyntaxParserCpp()
    : m_keywords(kCppKeywords, /*caseSensitive=*/true), m_types(kCppTypes, true) {
    id = 4;
    name = "C/C++";
    extensions = "c,cc,cpp,cxx,h,hpp,hxx,hm,inl,rh,tlh,tli,xs";
    blockCommentOpen = "/*";
    blockCommentClose = "*/";
    lineComment = "//";
}

uint32_t CSyntaxParserCpp::ParseLine(uint32_t state, std::string_view line,
                                     SyntaxBlocks* blocks) const {
    return Walk(state, line, blocks, /*full=*/true);
}

uint32_t CSyntaxParserCpp::ParseComments(uint32_t state, std::string_view line,
                                         SyntaxBlocks* blocks) const {
    return Walk(state, line, blocks, /*full=*/false);
}

int CSyntaxParserCpp::WordColour(std::string_view line, size_t start, size_t end) const {
    const std::string_view word = line.substr(start, end - start);
    if (m_keywords.Contains(word)) return kColourKeyword;
    if (m_types.Contains(word)) return kColourKeyword2;
    if (syntax::IsNumber(word)) return kColourNumber;
    if (syntax::NextNonBlank(line, end) == '(') return kColourFunction;
    return kColourNormal;
}

uint32_t CSyntaxParserCpp::Walk(uint32_t state, std::string_view line, SyntaxBlocks* blocks,
                                bool full) const {
    using namespace syntax;
    if (line.empty()) return state & kBlockComment;
    const size_t n = line.size();
    const bool words = full && blocks;
    // A directive needs a fresh line: not one continued from a string or another directive.
    const bool directivesAllowed = full && (state & ~kBlockComment) == 0;
    bool onlyBlanks = true;
    bool needBlock = true;
    size_t wordStart = kNone;
    char directiveQuote = 0;
    const int doubleByte = DoubleByteCodePage();
    size_t plainFrom = 0;  // end of the last double-byte character

    const auto startBlock = [&](size_t i) {
        int colour = kColourNormal;
        if (state & (kLineComment | kBlockComment))
            colour = kColourComment;
        else if (state & (kString | kCharLiteral))
            colour = kColourString;
        else if (state & kPreprocessor)
            colour = kColourPreprocessor;
        else if (full && !IsWordCharAt(line, i))
            colour = kColourOperator;
        needBlock = colour == kColourOperator;
        // A run of operators and blanks shares one block.
        if (blocks && !(needBlock && !blocks->empty() && blocks->back().colour == colour))
            PutBlock(static_cast<int>(i), colour, blocks);
    };
    const auto endWord = [&](size_t end) {
        if (wordStart == kNone) return;
        PutBlock(static_cast<int>(wordStart), WordColour(line, wordStart, end), blocks);
        wordStart = kNone;
    };
    // 1.5e+3: the sign of an exponent stays inside the number.
    const auto exponentSign = [&](size_t i) {
        const char c = line[i];
        return wordStart != kNone && (c == '+' || c == '-') && IsDigit(ByteAt(line, wordStart)) &&
               (ByteAt(line, wordStart + 1) | 0x20) != 'x' && LowerAscii(line[i - 1]) == 'e' &&
               IsDigit(ByteAt(line, i + 1));
    };

    for (size_t i = 0; i < n; ++i) {
        const char c = line[i];
        const char next = i + 1 < n ? line[i + 1] : '\0';
        if (needBlock) startBlock(i);
        if (state & kLineComment) break;
        if (IsDoubleByteAt(doubleByte, line, i)) {
            // One character of two bytes: a letter of a word, a string or a comment; its second
            // byte is never a quote's escape or a delimiter.
            if (!(state & (kBlockComment | kString | kCharLiteral | kPreprocessor))) {
                if (words && wordStart == kNone) wordStart = i;
                onlyBlanks = false;
            }
            plainFrom = ++i + 1;
            continue;
        }
        if (state & kBlockComment) {
            if (c == '*' && next == '/') {
                state &= ~kBlockComment;
                ++i;
                needBlock = true;
            }
            continue;
        }
        if (state & (kString | kCharLiteral)) {
            const char quote = (state & kString) ? '"' : '\'';
            if (c == quote && !IsEscaped(line, i, '\\', plainFrom)) {
                state &= ~(kString | kCharLiteral);
                needBlock = true;
            }
            continue;
        }
        const bool quoteOpens =
            c == '"' || (c == '\'' && !(i > 0 && IsWordByte(ByteAt(line, i - 1))));
        if (state & kPreprocessor) {
            // Strings of a directive keep its colour but still hide "//" and "/*".
            if (directiveQuote) {
                if (c == directiveQuote && !IsEscaped(line, i, '\\', plainFrom)) directiveQuote = 0;
            } else if (c == '/' && next == '/') {
                PutBlock(static_cast<int>(i), kColourComment, blocks);
                state |= kLineComment;
                break;
            } else if (c == '/' && next == '*') {
                PutBlock(static_cast<int>(i), kColourComment, blocks);
                state |= kBlockComment;
                ++i;
            } else if (quoteOpens) {
                directiveQuote = c;
            }
            continue;
        }
        const bool wordChar = IsWordCharAt(line, i) || (words && exponentSign(i));
        if (words) {
            if (wordChar && wordStart == kNone) wordStart = i;
            if (!wordChar) endWord(i);
        }
        if (c == '/' && next == '/') {
            PutBlock(static_cast<int>(i), kColourComment, blocks);
            state |= kLineComment;
            break;
        }
        if (c == '/' && next == '*') {
            PutBlock(static_cast<int>(i), kColourComment, blocks);
            state |= kBlockComment;
            ++i;
            continue;
        }
        if (quoteOpens) {
            PutBlock(static_cast<int>(i), kColourString, blocks);
            state |= c == '"' ? kString : kCharLiteral;
            onlyBlanks = false;
            continue;
        }
        if (c == '#' && onlyBlanks && directivesAllowed) {
            PutBlock(static_cast<int>(i), kColourPreprocessor, blocks);
            state |= kPreprocessor;
            continue;
        }
        if (!IsBlank(static_cast<unsigned char>(c))) onlyBlanks = false;
        if (full && !wordChar && blocks && blocks->back().colour != kColourOperator) {
            PutBlock(static_cast<int>(i), kColourOperator, blocks);
            needBlock = true;
        }
    }
    endWord(n);
    if (line.back() == '\\' && !IsTrailByte(line, static_cast<int>(n - 1))) return state;
    return state & kBlockComment;
}

}  // namespace vl
