#include "app/ConsoleOpener.h"

#include "textcompare/TextCompareParams.h"
#include "platform/CodePages.h"
#include "platform/FileDescriptor.h"
#include "platform/FileStatus.h"
#include "platform/SystemError.h"
#include "framework/ConsoleDocumentHost.h"
#include "framework/DocManagerEx.h"
#include "text/CompareResult.h"
#include "text/SyntaxEditContextEx.h"
#include "text/TextFunctions.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/ComparableText.h"
#include "textcompare/TextCompare.h"
#include "textcompare/TextDiffCommands.h"
#include "textcompare/TextDiffSectionList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vl {
namespace {

constexpr int kTabSize = 4;

// Loads one side as the text comparison does; false with a message when it cannot be compared
// as text.
bool LoadSide(const std::string& path, CSyntaxEditContextEx& side, std::FILE* err) {
    if (path.empty()) {  // a comparison started without paths has two empty sides
        side.StartEmpty(LineEndingStyle::Crlf);
        return true;
    }
    std::string error;
    const LoadTextResult result =
        side.LoadText(path, nullptr, LineEndingStyle::Unspecified, DefaultCodePage(), &error);
    if (result == LoadTextResult::Failed) {
        std::fprintf(err, "varnaloft: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (result == LoadTextResult::Binary) {
        std::fprintf(err, "varnaloft: %s: holds a NUL character; compare it as binary\n",
                     path.c_str());
        return false;
    }
    return true;
}

// 0 when the path can be read, or the errno value that stops it. Opening is not enough: a file on
// a failing disk (or /proc/self/mem) opens and then refuses its first byte. Not blocking, and only
// a regular file is read from, so that a pipe without a writer cannot hang the check nor lose
// what its writer sends.
int ReadFailure(const std::string& path) {
    const UniqueFd fd = OpenFile(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (!fd) return errno;
    struct stat status;
    char byte;
    if (::fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode)) {
        if (const IoResult got = PreadAll(fd.get(), &byte, 1, 0); !got.Ok()) return got.error;
    }
    return 0;
}

// Whether the path can be read; false with the system's reason on the stream.
bool Readable(const std::string& path, std::FILE* err) {
    const int failure = ReadFailure(path);
    if (failure == 0) return true;
    std::fprintf(err, "varnaloft: %s: %s\n", path.c_str(), SystemErrorText(failure).c_str());
    return false;
}

}  // namespace

// A request names sides that must exist and be readable (a file the command line could not read
// settles as binary).
bool CConsoleOpener::SidesReadable(const CCompareParams& request, bool skipFifos) const {
    for (const auto& side : request.sides) {
        struct stat status {};
        if (skipFifos && ::stat(side.path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode))
            continue;
        if (!side.path.empty() && !Readable(side.path, m_err)) return false;
    }
    return true;
}

void CConsoleOpener::ShowHelpTopic(const std::string& topic) {
    std::fprintf(m_out, "Help page: %s\n", topic.c_str());
}

void CConsoleOpener::OpenComparison(const CCompareParams& request) {
    switch (request.kind) {
        case CCompareParams::kText:
            CompareTexts(static_cast<const CTextCompareParams&>(request));
            break;
        case CCompareParams::kBinary:
        case CCompareParams::kFolder:
            if (!SidesReadable(request)) {
                m_exitCode = 2;
                return;
            }
            std::fputs(request.kind == CCompareParams::kBinary
                           ? "Binary comparison is not available yet.\n"
                           : "Folder comparison is not available yet.\n",
                       m_out);
            break;
    }
}

void CConsoleOpener::CompareTexts(const CTextCompareParams& request) {
    CSyntaxEditContextEx sides[2];
    for (int i = 0; i < 2; ++i) {
        if (!LoadSide(request.sides[i].path, sides[i], m_err)) {
            m_exitCode = 2;
            return;
        }
    }
    CTextCompare engine(TextCompareSettingsFromMethods(request.options, request.pattern, kTabSize));
    CTextDiffSectionList sections;
    if (!engine.Run(CTextCompareInput(BuildComparableText(sides[0], request.options)),
                    CTextCompareInput(BuildComparableText(sides[1], request.options)), sections)) {
        // Printing the sections that were kept would pass an incomplete list off as the answer.
        std::fprintf(m_err, "varnaloft: %s\n", SystemErrorText(ENOMEM).c_str());
        m_exitCode = 2;
        return;
    }
    for (int i = 0; i < sections.GetCount(); ++i) {
        const CTextDiffSection section = sections.GetAt(i);
        std::fprintf(m_out, "%s\n", FormatDiffCommand(section).c_str());
        if (section.kind != TextDiffKind::Trivial) m_exitCode = 1;
    }
    if (sections.GetCount() == 0) std::fputs("No differences.\n", m_out);
}

void CConsoleOpener::OpenFileForEditing(const std::string& path, int, bool) {
    // A file that is not there yet would be a new one; one that is there must be readable.
    FileStatus status;
    if (GetFileStatus(path, status) && !Readable(path, m_err)) {
        m_exitCode = 2;
        return;
    }
    std::fprintf(m_out, "Editing is not available yet: %s\n", path.c_str());
}

void CConsoleOpener::NewTextFile() {
    std::fputs("Editing is not available yet.\n", m_out);
}

void CConsoleOpener::NewBinaryFile() {
    std::fputs("Editing is not available yet.\n", m_out);
}

void CConsoleOpener::OpenPath(const std::string& path) {
    std::fprintf(m_out, "Opening comparison files is not available yet: %s\n", path.c_str());
}

void CHeadlessOpener::CompareTexts(const CTextCompareParams& request) {
    // A FIFO is opened only by the document: its writer's text goes to the first reader.
    if (!SidesReadable(request, /*skipFifos=*/true)) {
        m_exitCode = 2;
        return;
    }
    CConsoleDocumentHost host;
    CDocManagerEx manager(host, [](const std::string& path) {
        return static_cast<int>(DetectFileKind(path));
    });
    RegisterTextCompareKind(manager, host, m_options);
    auto* document = static_cast<CTextCompareDoc*>(manager.OpenComparison(request));
    if (!document || document->GetResult() == kResultUnknown) {
        // A file the document could not load was named in its message; one that holds NUL
        // bytes leaves its side empty, which is said here.
        for (const auto& side : request.sides) {
            if (document && DetectFileKind(side.path) == FileKind::Binary)
                std::fprintf(m_err, "varnaloft: %s: holds a NUL character; compare it as binary\n",
                             side.path.c_str());
        }
        m_exitCode = 2;
        manager.CloseAllDocuments(/*ask=*/false);
        return;
    }
    const CTextDiffSectionList& sections = document->Context().Sections();
    for (int i = 0; i < sections.GetCount(); ++i)
        std::fprintf(m_out, "%s\n", FormatDiffCommand(sections.GetAt(i)).c_str());
    if (sections.GetCount() == 0) std::fputs("No differences.\n", m_out);
    std::fprintf(m_out, "%s\nresult: %s\n", document->StatusText().c_str(),
                 CompareResultText(document->GetResult()));
    m_exitCode = sections.GetCount() > 0 ? 1 : 0;
    manager.CloseAllDocuments(/*ask=*/false);
}

}  // namespace vl
