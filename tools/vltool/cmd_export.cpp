// vltool export --html OUT [--codepage N] [--whitespace] [--line-ends] FILE: loads FILE as the
// text editor does and writes it as the highlighted HTML page of "As Html File...".

#include <cstdio>
#include <string>

#include "Command.h"
#include "platform/CodePages.h"
#include "platform/FileStatus.h"
#include "platform/SettingsStore.h"
#include "syntax/SyntaxEditor.h"
#include "text/BufferExportView.h"
#include "text/SyntaxEditContextEx.h"

namespace {

// Declared ahead because kCommand names it as its run function.
int Run(const vltool::Arguments& args);

const vltool::Command kCommand{
    .name = "export",
    .usage = "--html OUT [--codepage N] [--whitespace] [--line-ends] FILE",
    .summary = "write a text file as a syntax-highlighted HTML page",
    .details =
        "Loads FILE as the text editor does (its language from its extension, the user's\n"
        "syntax colours and editor settings) and writes the page that the editor's\n"
        "\"As Html File...\" writes to OUT: every line numbered and cut into spans of the\n"
        "syntax colours. Exit status 0 when the page was written, 1 when FILE is not text or\n"
        "OUT cannot be written, 2 for a wrong command line.\n",
    .options = {{"--html", "OUT", "the page to write"},
                {"--codepage", "N", "code page of a file without signature"},
                {"--whitespace", nullptr, "show tabs and spaces with their marks"},
                {"--line-ends", nullptr, "show line ends with their mark"}},
    .minOperands = 1,
    .maxOperands = 1,
    .run = Run,
};

const vltool::Registration kRegistration{kCommand};

// Order matters here. The editor settings are loaded first so that their default code page applies
// to --codepage and to loading. The output is checked against the input before anything is
// written, so the page can never overwrite FILE.
int Run(const vltool::Arguments& args) {
    const std::string* output = args.Value("--html");
    if (!output || output->empty()) return vltool::UsageError(kCommand, "--html OUT is needed");
    vl::CSyntaxEditor editor;
    {
        // The settings store exists only while the editor reads from it.
        const vl::CSettingsStore store;
        editor.Load(store);
    }
    // Text in memory is in the code page the user chose for the editor, as in the program.
    vl::SetDefaultCodePage(editor.defaultCodePage);
    // Without --codepage, the editor's default code page applies, because it was made the process
    // default just above.
    int codePage = vl::DefaultCodePage();
    if (const std::string* value = args.Value("--codepage");
        value && !vltool::ParseCodePage(*value, &codePage))
        return vltool::UsageError(kCommand, "unknown code page '" + *value + "'");
    const std::string& path = args.operands[0];
    if (vl::IsSameFile(*output, path)) {
        std::fprintf(stderr, "vltool export: %s: is the file exported; not written\n",
                     output->c_str());
        return 1;
    }
    vl::CSyntaxEditContextEx buffer;
    std::string error;
    const vl::LoadTextResult result =
        buffer.LoadText(path, nullptr, vl::LineEndingStyle::Unspecified, codePage, &error);
    // The Binary result is reported as NUL bytes. Any other failure is reported with the loader's
    // error text.
    if (!vl::LoadedAsText(result)) {
        std::fprintf(stderr, "vltool export: %s: %s\n", path.c_str(),
                     result == vl::LoadTextResult::Binary ? "holds NUL bytes; not text"
                                                          : error.c_str());
        return 1;
    }
    // The parser is chosen from the path's extension and attached after loading.
    buffer.AttachParser(vl::ParserForPath(path));
    // Each flag is ORed with the editor setting, so these options can only turn marks on and never
    // off.
    vl::CBufferExportView view(buffer, args.Has("--whitespace") || editor.whitespace,
                               args.Has("--line-ends") || editor.lineEndings);
    // ExportHtml reports success with 1; any other value prints its error and gives status 1.
    if (editor.ExportHtml(path, *output, &view, nullptr, &error) != 1) {
        std::fprintf(stderr, "vltool export: %s: %s\n", output->c_str(), error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace
