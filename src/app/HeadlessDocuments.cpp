#include "app/HeadlessDocuments.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "app/CommandLine.h"
#include "app/ProgramKinds.h"
#include "app/VarnaloftApp.h"
#include "framework/CompareDocument.h"
#include "framework/CompareParams.h"
#include "platform/FileDescriptor.h"
#include "platform/FileStatus.h"
#include "platform/FileWatcher.h"
#include "platform/SystemError.h"
#include "text/CompareResult.h"
#include "text/TextFunctions.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextDiffCommands.h"
#include "textcompare/TextDiffSectionList.h"

namespace vl {

namespace detail {

MessageAnswer CCountingConsoleUI::MessageBox(const std::string& text, MessageButtons buttons,
                                             MessageIcon icon) {
    if (icon == kIconError) ++m_errors;
    return CConsoleUIServices::MessageBox(text, buttons, icon);
}

}  // namespace detail

namespace {

// 0 when the path can be read, or the errno value that stops it. Opening is not enough: a file on
// a failing disk (or /proc/self/mem) opens and then refuses its first byte. Not blocking, and only
// a regular file is read from.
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

// A text side that holds NUL bytes leaves the comparison without a result; which side it was is
// said here, since the document only turned it down.
void NameBinarySides(const CCompareDocument& document, std::FILE* err) {
    for (const auto& side : document.Request()->sides) {
        if (!side.path.empty() && DetectFileKind(side.path) == FileKind::Binary)
            std::fprintf(err, "varnaloft: %s: holds a NUL character; compare it as binary\n",
                         side.path.c_str());
    }
}

}  // namespace

CHeadlessDocuments::CHeadlessDocuments(CVarnaloftApp& app, std::FILE* out, std::FILE* err)
    : HeadlessUIHolder(err),
      CAppDocuments(app, headlessUI, CFileWatcher::Instance(),
                    [&app](CDocManagerEx& manager, CDocumentHost& host) {
                        RegisterProgramKinds(manager, host, app);
                    }),
      m_out(out),
      m_err(err) {}

CHeadlessDocuments::~CHeadlessDocuments() = default;

bool CHeadlessDocuments::Readable(const std::string& path, bool skipFifo) {
    if (path.empty()) return true;
    // A FIFO is opened only by the document: its writer's text goes to the first reader, and
    // one opened and closed here would end the writer's stream.
    struct stat status {};
    if (skipFifo && ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) return true;
    const int failure = ReadFailure(path);
    if (failure == 0) return true;
    std::fprintf(m_err, "varnaloft: %s: %s\n", path.c_str(), SystemErrorText(failure).c_str());
    m_trouble = true;
    return false;
}

void CHeadlessDocuments::OpenComparison(const CCompareParams& request) {
    for (const auto& side : request.sides)
        if (!Readable(side.path, /*skipFifo=*/true)) return;
    // A kind the program does not have says so and opens nothing.
    if (!Manager().OpenComparison(request)) m_trouble = true;
}

void CHeadlessDocuments::OpenFileForEditing(const std::string& path, int kindHint,
                                            bool readOnly) {
    // A file that is not there yet is a new one.
    FileStatus status;
    if (GetFileStatus(path, status) && !Readable(path, /*skipFifo=*/true)) return;
    if (!OpenFileDocument(path, kindHint, readOnly)) {
        m_trouble = true;
        return;
    }
    std::fprintf(m_out, "Opened for editing: %s\n", path.c_str());
}

void CHeadlessDocuments::OpenPath(const std::string& path) {
    if (!Readable(path, /*skipFifo=*/true)) return;
    if (HasComparisonFileExtension(path)) {
        if (!OpenComparisonFile(path)) m_trouble = true;
        return;
    }
    OpenFileForEditing(path, CDocManagerEx::kAutomatic, false);
}

void CHeadlessDocuments::ShowHelpTopic(const std::string& topic) {
    std::fprintf(m_out, "Help page: %s\n", topic.c_str());
}

int CHeadlessDocuments::Report(const CCompareDocument& document) {
    const int result = document.GetResult();
    const auto* text = dynamic_cast<const CTextCompareDoc*>(&document);
    if (text && result == kResultUnknown) NameBinarySides(document, m_err);
    if (result == kResultUnknown || result == kResultError || result == kResultComparing)
        return 2;
    if (text) {
        const CTextDiffSectionList& sections = text->Context().Sections();
        for (int i = 0; i < sections.GetCount(); ++i)
            std::fprintf(m_out, "%s\n", FormatDiffCommand(sections.GetAt(i)).c_str());
        if (sections.GetCount() == 0) std::fputs("No differences.\n", m_out);
        std::fprintf(m_out, "%s\n", text->StatusText().c_str());
    }
    std::fprintf(m_out, "result: %s\n", CompareResultText(result));
    return result == kResultDifferent ? 1 : 0;
}

int CHeadlessDocuments::Finish() {
    int status = 0;
    for (const CCompareDocument* document : Comparisons())
        status = std::max(status, Report(*document));
    if (m_trouble || headlessUI.Errors() > 0) status = 2;
    Manager().CloseAllDocuments(/*ask=*/false);
    return status;
}

}  // namespace vl
