// vltool textload [--codepage N] [--save OUT [--kind K] [--save-codepage N] [--style S]] FILE:
// loads FILE into a text buffer and prints what the load found; with --save, writes the buffer
// to OUT in the chosen encoding and line-ending style.
//
// K is codepage, uni16le, uni16be or utf8, or the kind's number 0 to 3; S is crlf, lf or cr, or
// the style's number 1 to 3.

#include <cstdio>
#include <string>

#include "Command.h"
#include "platform/CodePages.h"
#include "text/SyntaxEditChoices.h"
#include "text/SyntaxEditContextEx.h"

namespace {

using vl::EncodingChoice;
using vl::EncodingKind;
using vl::LineEndingStyle;

int Run(const vltool::Arguments& args);

const vltool::Command kCommand{
    .name = "textload",
    .usage = "[--codepage N] [--save OUT [--kind K] [--save-codepage N] [--style S]] FILE",
    .summary = "load a text file into the buffer, print what the load found, and save it",
    .details =
        "Prints the load result (0 not opened, 1 loaded, 2 loaded with mixed line endings,\n"
        "3 binary), the encoding kind, code page, line-ending style, line count, whether\n"
        "characters were lost, and the error text. Exit status 0 when the file loaded as\n"
        "text (and, with --save, was saved), 1 when not, 2 for a wrong command line.\n",
    .options = {{"--codepage", "N",
                 "code page of a file without signature (default: the default one)"},
                {"--save", "OUT", "save the loaded buffer to OUT, through a temporary file"},
                {"--kind", "K", "encoding of the save: codepage|0, uni16le|1, uni16be|2, utf8|3"},
                {"--save-codepage", "N", "code page of the save (a Unicode --kind wins)"},
                {"--style", "S", "line endings of the save: crlf|1, lf|2, cr|3"}},
    .minOperands = 1,
    .maxOperands = 1,
    .run = Run,
};

struct Options {
    int codePage = 0;
    EncodingChoice saveChoice;
    LineEndingStyle saveStyle = LineEndingStyle::Unspecified;
};

// The options' values; an empty text when they are sound, else what is wrong with them.
std::string ReadOptions(const vltool::Arguments& args, Options* options) {
    options->codePage = vl::DefaultCodePage();
    if (const std::string* value = args.Value("--codepage")) {
        if (!vltool::ParseCodePage(*value, &options->codePage))
            return "unknown code page '" + *value + "' (see vltool codepages)";
    }
    // A code page is an encoding choice of its own; a Unicode kind given too wins.
    if (const std::string* value = args.Value("--save-codepage")) {
        if (!vltool::ParseCodePage(*value, &options->saveChoice.codePage))
            return "unknown code page '" + *value + "' (see vltool codepages)";
    }
    if (const std::string* value = args.Value("--kind")) {
        if (!vltool::ParseEncodingKind(*value, &options->saveChoice.kind))
            return "unknown encoding kind '" + *value + "' (" + vltool::kEncodingKindValues + ")";
    }
    if (const std::string* value = args.Value("--style")) {
        if (!vltool::ParseLineEndingStyle(*value, &options->saveStyle))
            return "unknown line-ending style '" + *value + "' (" + vltool::kLineEndingStyleValues +
                   ")";
    }
    const std::string* output = args.Value("--save");
    if (output && output->empty()) return "--save needs a file name";
    // Encoding and style apply to a save only.
    const bool saveOnly = args.Has("--kind") || args.Has("--save-codepage") || args.Has("--style");
    if (saveOnly && !output) return "--kind, --save-codepage and --style need --save";
    return {};
}

int Run(const vltool::Arguments& args) {
    Options options;
    const std::string problem = ReadOptions(args, &options);
    if (!problem.empty()) return vltool::UsageError(kCommand, problem);
    const std::string& input = args.operands[0];
    const std::string* output = args.Value("--save");

    vl::CSyntaxEditContextEx buffer;
    bool lost = false;
    std::string error;
    const vl::LoadTextResult result =
        buffer.LoadText(input, &lost, LineEndingStyle::Unspecified, options.codePage, &error);
    std::printf("result: %d\n", static_cast<int>(result));
    std::printf("kind: %s\n", vltool::EncodingKindName(buffer.GetEncodingKind()));
    std::printf("codepage: %d\n", buffer.GetCodePage());
    std::printf("style: %s\n", vltool::LineEndingStyleName(buffer.GetLineEndingStyle()));
    std::printf("lines: %d\n", buffer.LineCount());
    std::printf("lost: %d\n", lost ? 1 : 0);
    std::printf("error: %s\n", error.c_str());
    const bool loaded = vl::LoadedAsText(result);
    if (!output) return loaded ? 0 : 1;
    if (!loaded) {
        // The buffer holds nothing of the file: saving it would write an empty file, perhaps
        // over the very file that could not be read as text.
        std::printf("saved: 0 %s was not loaded as text\n", input.c_str());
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
    const bool saved = buffer.SaveText(*output, /*direct=*/false, &error, options.saveStyle,
                                       /*clearModified=*/true);
    if (saved)
        std::printf("saved: 1\n");
    else
        std::printf("saved: 0 %s\n", error.c_str());
    return saved ? 0 : 1;
}

vltool::Registration reg{kCommand};

}  // namespace
