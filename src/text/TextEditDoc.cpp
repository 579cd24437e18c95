/*
 * Ties a text document to its edit buffer: the buffer reports changes of its modified state back
 * to the document, and the document registers the read-only, line-ending, encoding and display
 * commands against it. Loading goes through LoadInto, which turns away special files and binary
 * text. Reloading reads into a fresh buffer and swaps it in only on success, handing over the
 * views, the read-only flag and the tab width. Save As applies the chosen encoding, restores the
 * old one if writing fails, and attaches the parser the new path calls for.
 */
#include "text/TextEditDoc.h"

#include <sys/stat.h>

#include <cerrno>

#include "framework/DocManagerEx.h"
#include "framework/DocTemplate.h"
#include "framework/UIServices.h"
#include "platform/CodePages.h"
#include "platform/SystemError.h"
#include "syntax/SyntaxEditOptions.h"
#include "syntax/SyntaxParserFactory.h"
#include "text/SyntaxEditChoices.h"
#include "text/TextEditCommands.h"
#include "text/TextEditMessages.h"
#include "text/TextFunctions.h"

namespace vl {

CTextEditDoc::CTextEditContext::CTextEditContext(CTextEditDoc& document, bool trackChanges)
    : CSyntaxEditContextEx(trackChanges), m_document(document) {}

// Every change of the buffer's modified state reaches the document, which ignores buffers it does
// not hold yet.
void CTextEditDoc::CTextEditContext::MarkModified(bool modified) {
    CSyntaxEditContextEx::MarkModified(modified);
    m_document.OnBufferModified(*this);
}

// Clearing after the move leaves the other buffer with no views whatever state the move left its
// vector in, so only one buffer holds the views at a time.
void CTextEditDoc::CTextEditContext::TakeViewsFrom(CTextEditContext& other) {
    m_views = std::move(other.m_views);
    other.m_views.clear();
}

// The display switches start from the shared options and the setters write back into them, so a
// change carries over to documents created later.
CTextEditDoc::CTextEditDoc(CDocumentHost& host, CSyntaxEditOptions& options,
                           CDocManagerEx* manager)
    : CEditDoc(host, manager),
      m_options(options),
      m_buffer(std::make_unique<CTextEditContext>(*this, options.trackChanges)),
      m_showWhitespace(options.whitespace),
      m_showLineEndings(options.lineEndings) {
    RegisterCommands();
}

CTextEditDoc::~CTextEditDoc() = default;

void CTextEditDoc::RegisterCommands() {
    // Line endings and encoding are disabled while the buffer is read-only; the read-only command
    // itself stays enabled so it can be turned off again.
    const auto editable = [this](CCommandState& s) { s.enabled = !m_buffer->ReadOnlyFlag(); };
    OnCommand(kCommandEditReadOnly, [this] { SetReadOnly(!m_buffer->ReadOnlyFlag()); },
              [this](CCommandState& s) { s.checked = m_buffer->ReadOnlyFlag(); });
    OnCommand(kCommandEditLineEndings, [this] { ChooseLineEndings(); }, editable);
    OnCommand(kCommandEditCharacterEncoding, [this] { ChooseEncoding(); }, editable);
    OnCommand(kCommandEditShowWhitespace, [this] { SetShowWhitespace(!m_showWhitespace); },
              [this](CCommandState& s) { s.checked = m_showWhitespace; });
    OnCommand(kCommandEditShowLineEndings, [this] { SetShowLineEndings(!m_showLineEndings); },
              [this](CCommandState& s) { s.checked = m_showLineEndings; });
}

bool CTextEditDoc::IsModified() const {
    return m_buffer->IsModified();
}

void CTextEditDoc::OnBufferModified(const CTextEditContext& buffer) {
    // A buffer being loaded for a reload is not the document's yet.
    if (&buffer == m_buffer.get()) SetModifiedFlag(buffer.IsModified());
}

// The document flag and the buffer flag are set together, and kHintAll updates every view with the
// new state.
void CTextEditDoc::SetReadOnly(bool readOnly) {
    CEditDoc::SetReadOnly(readOnly);
    m_buffer->SetReadOnlyFlag(readOnly);
    UpdateAllViews(nullptr, kHintAll);
}

void CTextEditDoc::SetShowWhitespace(bool show) {
    m_showWhitespace = show;
    m_options.whitespace = show;
    UpdateAllViews(nullptr, kHintDisplaySwitches);
}

void CTextEditDoc::SetShowLineEndings(bool show) {
    m_showLineEndings = show;
    m_options.lineEndings = show;
    UpdateAllViews(nullptr, kHintDisplaySwitches);
}

// Opening, saving, reloading -----------------------------------------------------------------

bool CTextEditDoc::LoadInto(CTextEditContext& buffer, const std::string& path, bool* lost,
                            std::string* reason) const {
    // A FIFO or a device would keep the editor waiting for a writer, or reading without end;
    // nor could the text be saved back into one.
    struct stat status {};
    // A failed stat does not stop the load here; it is still attempted. Directories also pass this
    // check.
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode)) {
        *reason = SystemErrorText(kErrorNotRegularFile);
        return false;
    }
    const SniffedEncoding sniffed = SniffEncoding(path);
    std::string error;
    // Mixed endings still count as a successful load; only a binary file or a failure sets reason.
    switch (buffer.LoadText(path, lost, LineEndingStyle::Unspecified, sniffed.codePage,
                            &error)) {
        case LoadTextResult::Loaded:
        case LoadTextResult::MixedEndings:
            return true;
        case LoadTextResult::Binary:
            // Shown as an empty line, the file would be emptied by the first save.
            *reason = kEditHoldsNul;
            return false;
        case LoadTextResult::Failed:
            break;
    }
    *reason = error.empty() ? SystemErrorText(EIO) : error;
    return false;
}

bool CTextEditDoc::LoadFile(const std::string& path) {
    // No path means a new document: an empty buffer with CRLF endings.
    if (path.empty()) {
        m_buffer->StartEmpty(LineEndingStyle::Crlf);
        return true;
    }
    struct stat status {};
    // Only a missing file gets the not-found message; other stat failures fall through to
    // LoadInto, which supplies its own reason.
    if (::stat(path.c_str(), &status) != 0 && errno == ENOENT) {
        ReportFileProblem(kEditFileNotFound, path, std::string());
        return false;
    }
    std::string reason;
    bool lost = false;
    if (!LoadInto(*m_buffer, path, &lost, &reason)) {
        ReportFileProblem(kEditCannotOpen, path, reason);
        return false;
    }
    GuardLostCharacters(path, lost);
    return true;
}

// When loading lost characters, the document turns read-only before the warning, so the text
// cannot be edited until read-only is turned off.
void CTextEditDoc::GuardLostCharacters(const std::string& path, bool lost) {
    if (!lost) return;
    SetReadOnly(true);
    ReportFileProblem(kEditCharactersLost, path, std::string(), kIconWarning);
}

bool CTextEditDoc::SaveFile(const std::string& path) {
    std::string error;
    if (m_buffer->SaveText(path, /*direct=*/false, &error, LineEndingStyle::Unspecified,
                           /*clearModified=*/true))
        return true;
    // The document stays modified: a save that failed is never passed off as done.
    ReportFileProblem(kEditCannotSave, path, error);
    return false;
}

bool CTextEditDoc::ReloadFile() {
    // The file is read into a buffer of its own first: when it cannot be read, the document
    // keeps its text rather than an empty one that a save would write over the file.
    auto fresh = std::make_unique<CTextEditContext>(*this, m_options.trackChanges);
    std::string reason;
    bool lost = false;
    if (!LoadInto(*fresh, GetPathName(), &lost, &reason)) {
        ReportFileProblem(kEditCannotReload, GetPathName(), reason);
        return false;
    }
    // Read-only and tab width carry over from the old buffer; the text and its encoding come from
    // the file.
    fresh->SetReadOnlyFlag(m_buffer->ReadOnlyFlag());
    fresh->SetTabWidth(m_buffer->TabWidth());
    fresh->TakeViewsFrom(*m_buffer);
    // After the swap, fresh holds the old buffer; it is destroyed only after the views get
    // kHintBufferReplaced, so it still exists while they handle that hint.
    m_buffer.swap(fresh);
    UpdateAllViews(nullptr, kHintBufferReplaced);
    fresh.reset();
    // The reloaded text matches the file, so the document is unmodified. The views are then
    // refreshed from the new buffer, and the lost-character guard runs last because it may set
    // read-only over the carried-over flag.
    SetModifiedFlag(false);
    m_buffer->NotifyViews(nullptr, nullptr, kUpdateAll, -1);
    UpdateAllViews(nullptr, kHintAll);
    GuardLostCharacters(GetPathName(), lost);
    return true;
}

// Choices ------------------------------------------------------------------------------------

bool CTextEditDoc::ChooseLineEndings() {
    ListChoiceRequest request{"Line Endings", LineEndingChoiceNames(), kKeepLineEndings};
    // The list opens on kKeepLineEndings; a cancel, or a choice the buffer does not apply, returns
    // false without notifying the views.
    if (!UI().ChooseFromList(request) || !ApplyLineEndingChoice(*m_buffer, request.chosen))
        return false;
    // The buffer does not tell its views of rewritten endings.
    m_buffer->NotifyViews(nullptr, nullptr, kUpdateAll, -1);
    return true;
}

bool CTextEditDoc::ChooseEncoding() {
    const std::vector<CodePageInfo> pages = ListCodePages();
    ListChoiceRequest request{
        "Character Encoding", EncodingChoiceNames(pages),
        EncodingChoiceIndex(m_buffer->GetEncodingKind(), m_buffer->GetCodePage(), pages)};
    if (!UI().ChooseFromList(request)) return false;
    return ApplyEncodingChoice(*m_buffer, EncodingChoiceAt(request.chosen, pages));
}

std::string CTextEditDoc::FileFilter() {
    return SharedSyntaxParsers().FilterText();
}

// Example: parsers A and C have extensions and B has none, and the buffer uses C; A is entry 1, B
// is skipped, C returns 2. A parser without extensions, or one not in the list, gives the
// all-files entry.
int CTextEditDoc::SyntaxFilterIndex() const {
    const CSyntaxParserFactory& parsers = SharedSyntaxParsers();
    // Entry 0 is "All Supported Text Files"; each language with extensions follows in order.
    int entry = 1;
    for (int i = 0; i < parsers.ParserCount(); ++i) {
        const CSyntaxParser* parser = parsers.ParserAt(i);
        if (parser->extensions.empty()) continue;
        if (parser == m_buffer->Parser()) return entry;
        ++entry;
    }
    return parsers.AllFilesFilterIndex();
}

bool CTextEditDoc::DoSaveAs() {
    const std::vector<CodePageInfo> pages = ListCodePages();
    FileDialogRequest dialog;
    dialog.filter = FileFilter();
    dialog.filterIndex = SyntaxFilterIndex();
    dialog.initialPath = GetPathName();
    dialog.encodings = EncodingChoiceNames(pages);
    dialog.encoding =
        EncodingChoiceIndex(m_buffer->GetEncodingKind(), m_buffer->GetCodePage(), pages);
    const std::string path = UI().SaveFileDialog(dialog);
    if (path.empty()) return false;
    // The current encoding is kept first because the dialog's choice is applied to the buffer
    // before writing.
    const EncodingKind kind = m_buffer->GetEncodingKind();
    const int codePage = m_buffer->GetCodePage();
    // A negative encoding index leaves the buffer's encoding as it is.
    if (dialog.encoding >= 0)
        ApplySaveEncodingChoice(*m_buffer, EncodingChoiceAt(dialog.encoding, pages));
    if (!SaveTo(path)) {
        // The file keeps the encoding it had; nothing was written in the other.
        m_buffer->SetEncodingKind(kind);
        m_buffer->SetCodePage(codePage);
        return false;
    }
    // A new name may name another language.
    if (ParserForPath(path) != m_buffer->Parser()) m_buffer->AttachParser(ParserForPath(path));
    return true;
}

// The factory captures options and manager by reference, so both must outlive the template, and
// every document it creates shares the same options.
void RegisterTextEditKind(CDocManagerEx& manager, CDocumentHost& host,
                          CSyntaxEditOptions& options) {
    manager.AddDocTemplate(std::make_unique<CEditDocTemplate>(
        DocumentKind::kTextEdit, host,
        [&options, &manager](CDocumentHost& documentHost) {
            return std::make_unique<CTextEditDoc>(documentHost, options, &manager);
        },
        CTextEditDoc::FileFilter()));
}

}  // namespace vl
