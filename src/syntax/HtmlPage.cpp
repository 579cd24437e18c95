/*
 * Helpers for writing syntax-coloured text as an HTML page. They give colour values and CSS rules
 * for each syntax colour, the charset meta tag and a timestamp. They also escape text and estimate
 * the page size so the buffer is reserved once. CHtmlPreviewFile owns a temporary ".html" file,
 * created the first time its path is asked for and removed when the object is destroyed.
 */
#include "syntax/HtmlPage.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include <unistd.h>

#include "platform/CodePages.h"
#include "platform/TempFile.h"
#include "syntax/SyntaxColors.h"
#include "syntax/SyntaxParser.h"

namespace vl {

std::string HtmlColor(ColorRef color) {
    if (color == 0) return "0";
    // Holds the seven characters of "#rrggbb" plus the terminator. A ColorRef is 0x00BBGGRR, so
    // 0x0080FF becomes "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return text;
}

const char* SyntaxColourClass(int colour) {
    static const char* const kClasses[] = {"tk", "tf", "tc", "tn", "to", "ts", "tp"};
    // The class names follow the colour numbers in order, from kColourKeyword to
    // kColourPreprocessor; any other colour has no class.
    if (colour < kColourKeyword || colour > kColourPreprocessor) return nullptr;
    return kClasses[colour - kColourKeyword];
}

std::string SyntaxStyleRule(const CSyntaxColors& colors, int colour) {
    const char* name = SyntaxColourClass(colour);
    if (!name) return {};
    // A bold 0xFF0000 gives ".tk { color:#0000ff; font-weight:bold; }" when colour is
    // kColourKeyword.
    return std::string(".") + name + " { color:" + HtmlColor(colors.Color(colour)) +
           (colors.Bold(colour) ? "; font-weight:bold; }" : "; }");
}

int DecimalDigits(int value) {
    int digits = 1;
    // Zero and negative values give 1; 12345 gives 5.
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

void ReserveForRest(std::string& page, size_t start, int done, int total) {
    constexpr int kSample = 1024;
    // Acts on one call only: when exactly 1024 lines are done and the total is above 2048. The
    // bytes since start, divided by 1024, estimate each remaining line, with 15% and 4096 bytes to
    // spare. For example, 102400 bytes and 10000 lines reserve 1032240 + 4096 more.
    if (done != kSample || total <= 2 * kSample) return;
    const double perLine = static_cast<double>(page.size() - start) / done;
    page.reserve(page.size() + static_cast<size_t>(perLine * (total - done) * 1.15) + 4096);
}

std::string HtmlTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    // If the local time cannot be had, the text stays empty.
    if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

namespace {

// The names browsers know for the code pages whose character-set names they do not.
std::string BrowserCharset(int codePage) {
    if (codePage == kUtf8CodePage) return "utf-8";
    // Code pages 1250 to 1258 map to their "windows-NNNN" names.
    if (codePage >= 1250 && codePage <= 1258) return "windows-" + std::to_string(codePage);
    switch (codePage) {
        case 874: return "windows-874";
        case 932: return "shift_jis";
        case 936: return "gbk";
        case 949: return "euc-kr";
        case 950: return "big5";
        default: break;
    }
    std::string name = CodePageCharset(codePage);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Names from CodePageCharset are lower-cased; when there is none, the page claims utf-8.
    return name.empty() ? "utf-8" : name;
}

}  // namespace

std::string HtmlCharsetMeta(int codePage) {
    return "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" +
           BrowserCharset(ResolveCodePage(codePage)) + "\">";
}

CHtmlPreviewFile::~CHtmlPreviewFile() {
    if (!m_path.empty()) ::unlink(m_path.c_str());  // a failure is of no consequence at exit
}

const std::string& CHtmlPreviewFile::Path() {
    // The file is made on the first request and reused after that; an empty result lets the next
    // call try again.
    if (m_path.empty()) m_path = CreateTempFile("~VL", nullptr, {}, ".html");
    return m_path;
}

void AppendHtmlEscaped(std::string& out, std::string_view text) {
    // Runs without a special character are appended whole: pages run to tens of megabytes.
    size_t from = 0;
    // Only '<', '>' and '&' are replaced: "a<b" becomes "a&lt;b".
    for (size_t at = text.find_first_of("<>&"); at != std::string_view::npos;
         at = text.find_first_of("<>&", from)) {
        out.append(text.substr(from, at - from));
        out += text[at] == '<' ? "&lt;" : text[at] == '>' ? "&gt;" : "&amp;";
        from = at + 1;
    }
    out.append(text.substr(from));
}

}  // namespace vl
