// vltool textload [--codepage N] [--save OUT [--kind K] [--save-codepage N] [--style S]] FILE:
// loads FILE into a text buffer and prints what the load found; with --save, writes the buffer
// to OUT in the chosen encoding and line-ending style.
//
// K is codepage, uni16le, uni16be or utf8; S is crlf, lf or cr.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Command.h"
#include "platform/CodePages.h"
#include "text/SyntaxEditChoices.h"
#include "text/SyntaxEditContextEx.h"

namespace {

using vl::EncodingChoice;
using vl::EncodingKind;
using vl::LineEndingStyle;

struct Options {
    std::string input;
    int codePage = 0;
    std::string output;
    EncodingChoice saveChoice;
    bool kindGiven = false;
    LineEndingStyle saveStyle = LineEndingStyle::Unspecified;
};

const char* KindName(EncodingKind kind) {
    switch (kind) {
        case EncodingKind::CodePage:
            return "codepage";
        case EncodingKind::Uni16Le:
            return "uni16le";
        case EncodingKind::Uni16Be:
            return "uni16be";
        case EncodingKind::Utf8:
            return "utf8";
        default:
            return "none";
    }
}

const char* StyleName(LineEndingStyle style) {
    switch (style) {
        case LineEndingStyle::Crlf:
            return "crlf";
        case LineEndingStyle::Lf:
            return "lf";
        case LineEndingStyle::Cr:
            return "cr";
        default:
            return "unspecified";
    }
}

bool ParseKind(std::string_view name, EncodingKind* kind) {
    for (EncodingKind k : {EncodingKind::CodePage, EncodingKind::Uni16Le, EncodingKind::Uni16Be,
                           EncodingKind::Utf8}) {
        if (name == KindName(k)) {
            *kind = k;
            return true;
        }
    }
    return false;
}

bool ParseStyle(std::string_view name, LineEndingStyle* style) {
    for (LineEndingStyle s : {LineEndingStyle::Crlf, LineEndingStyle::Lf, LineEndingStyle::Cr}) {
        if (name == StyleName(s)) {
            *style = s;
            return true;
        }
    }
    return false;
}

bool ParseNumber(const std::string& text, int* number) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value <= 0 || value > 0xFFFF) return false;
    *number = static_cast<int>(value);
    return true;
}

// The value of an option that takes one; false when it is missing or malformed.
bool ParseOption(const std::string& name, const std::string& value, Options* options) {
    if (name == "--codepage") return ParseNumber(value, &options->codePage);
    if (name == "--save") {
        options->output = value;
        return !value.empty();
    }
    if (name == "--save-codepage") {
        // A code page is an encoding choice of its own; a Unicode kind given too wins.
        if (!ParseNumber(value, &options->saveChoice.codePage)) return false;
        if (!options->kindGiven) options->saveChoice.kind = EncodingKind::None;
        return true;
    }
    if (name == "--kind") {
        options->kindGiven = true;
        return ParseKind(value, &options->saveChoice.kind);
    }
    if (name == "--style") return ParseStyle(value, &options->saveStyle);
    return false;
}

bool ParseArguments(const std::vector<std::string>& args, Options* options) {
    options->codePage = vl::DefaultCodePage();
    size_t i = 0;
    for (; i + 1 < args.size() && args[i].starts_with("--"); i += 2) {
        if (!ParseOption(args[i], args[i + 1], options)) return false;
    }
    if (i + 1 != args.size()) return false;
    options->input = args[i];
    // Encoding and style apply to a save only.
    const bool saveOnly = options->kindGiven || options->saveChoice.codePage != -1 ||
                          options->saveStyle != LineEndingStyle::Unspecified;
    return !saveOnly || !options->output.empty();
}

int Run(const std::vector<std::string>& args) {
    Options options;
    if (!ParseArguments(args, &options)) {
        std::fprintf(stderr,
                     "usage: vltool textload [--codepage N] [--save OUT [--kind K] "
                     "[--save-codepage N] [--style S]] FILE\n");
        return 2;
    }
    vl::CSyntaxEditContextEx buffer;
    bool lost = false;
    std::string error;
    const int result = buffer.LoadText(options.input, &lost, LineEndingStyle::Unspecified,
                                       options.codePage, &error);
    std::printf("result: %d\n", result);
    std::printf("kind: %s\n", KindName(buffer.GetEncodingKind()));
    std::printf("codepage: %d\n", buffer.GetCodePage());
    std::printf("style: %s\n", StyleName(buffer.GetLineEndingStyle()));
    std::printf("lines: %d\n", buffer.LineCount());
    std::printf("lost: %d\n", lost ? 1 : 0);
    std::printf("error: %s\n", error.c_str());
    const bool loaded = result == vl::kLoaded || result == vl::kLoadedMixedEndings;
    if (options.output.empty()) return loaded ? 0 : 1;
    if (!loaded) {
        // The buffer holds nothing of the file: saving it would write an empty file, perhaps
        // over the very file that could not be read as text.
        std::printf("saved: 0 %s was not loaded as text\n", options.input.c_str());
        return 1;
    }

    EncodingChoice choice = options.saveChoice;
    if (choice.kind == EncodingKind::CodePage) {
        // The code page kind without a number keeps the code page the file was read in.
        choice.kind = EncodingKind::None;
        if (choice.codePage == -1) choice.codePage = buffer.GetCodePage();
    }
    vl::ApplySaveEncodingChoice(buffer, choice);
    error.clear();
    const bool saved = buffer.SaveText(options.output, /*direct=*/false, &error, options.saveStyle,
                                       /*clearModified=*/true);
    if (saved)
        std::printf("saved: 1\n");
    else
        std::printf("saved: 0 %s\n", error.c_str());
    return saved ? 0 : 1;
}

vltool::Registration reg{"textload",
                         "[--codepage N] [--save OUT [--kind K] [--save-codepage N] [--style S]] "
                         "FILE  load a text file into the buffer, and save it",
                         Run};

}  // namespace
