#include "text/SyntaxEditContextEx.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/AtomicFile.h"
#include "platform/CodePages.h"
#include "platform/SystemError.h"
#include "platform/TempFile.h"
#include "text/TextFunctions.h"
#include "platform/FileReplace.h"
#include "text/UniMemFile.h"
#include "text/UniStdioFile.h"

namespace vl {
namespace {

constexpr size_t kLongestLine = CSyntaxTextLine::kLongest - 2;  // room for the ending

}  // namespace

CSyntaxEditContextEx::CSyntaxEditContextEx(bool trackChanges)
    : CSyntaxEditContext(trackChanges), m_codePage(DefaultCodePage()) {}

LoadTextResult CSyntaxEditContextEx::LoadText(const std::string& path, bool* lost,
                                              LineEndingStyle style, int codePage,
                                              std::string* error) {
    if (lost) *lost = false;
    AttachParser(ParserForPath(path));
    UniMemFile file;
    if (!file.OpenRead(path)) {
        if (error) *error = file.GetLastFileError().Text();
        StartEmpty(LineEndingStyle::Crlf);
        return LoadTextResult::Failed;
    }
    if (!file.DetectSignature()) file.SetCodePageNumber(codePage);

    ReleaseAllLines();
    // Room for a line every 16 bytes: address space only, since untouched slots take no memory,
    // so a long file is read without copying its line array, and the first lines typed into it
    // move no more than the lines after them.
    const uint64_t estimate = file.GetFileSize() / 16 + 500;
    m_lines.reserve(static_cast<size_t>(std::min<uint64_t>(estimate, INT_MAX)));
    std::string text, ending;
    bool previousEnded = true;  // an empty file still gives one line
    for (;;) {
        const bool read = file.ReadLine(text, ending);
        if (file.GetStatistics().nulCount > 0) {
            file.CloseFile();
            StartEmpty(LineEndingStyle::Crlf);
            return LoadTextResult::Binary;
        }
        if (text.size() > kLongestLine) {
            // A line record keeps its length in 29 bits.
            file.CloseFile();
            StartEmpty(LineEndingStyle::Crlf);
            if (error) *error = "The file has a line too long to edit (over 512 megabytes)";
            return LoadTextResult::Failed;
        }
        if (read || previousEnded) {
            text += ending;
            StoreLine(text);
            previousEnded = !ending.empty();
        }
        if (!read) break;
    }

    const TextStatistics& statistics = file.GetStatistics();
    m_style = style == LineEndingStyle::Unspecified ? DecideLineEndingStyle(statistics) : style;
    ResetEditingState();
    m_encodingKind = file.GetEncodingKind();
    m_codePage = file.GetCodePageNumber();
    if (lost) *lost = statistics.lossCount != 0;
    const bool mixed = HasMixedLineEndings(statistics);
    file.CloseFile();
    OnLoaded();
    return mixed ? LoadTextResult::MixedEndings : LoadTextResult::Loaded;
}

bool CSyntaxEditContextEx::WriteLines(const std::string& path, LineEndingStyle style,
                                      std::string* error) const {
    UniStdioFile file;
    file.SetEncodingKind(m_encodingKind);
    file.SetCodePageNumber(m_codePage);
    if (!file.CreateForWriting(path)) {
        if (error) *error = file.GetLastFileError().Text();
        return false;
    }
    const std::string_view ending = LineEndingText(style);
    // Placeholder rows (the ghost rows of a comparison side) are not part of the text.
    const auto placeholder = [this](int i) {
        return (m_lines[static_cast<size_t>(i)].Flags() & kLineGhost) != 0;
    };
    int last = LineCount() - 1;
    while (last > 0 && placeholder(last)) --last;
    bool ok = file.WriteSignature();
    std::string piece;
    for (int i = 0; ok && i <= last; ++i) {
        if (placeholder(i)) continue;
        piece.assign(m_lines[static_cast<size_t>(i)].Text());
        if (i < last) piece.append(ending);
        ok = file.WriteText(piece);
    }
    // The content must be on the disk before anything relies on it.
    ok = ok && file.Flush(/*toDisk=*/true);
    ok = file.CloseFile() && ok;
    if (!ok && error) {
        const FileError& failure = file.GetLastFileError();
        *error = failure.IsSet() ? failure.Text() : SystemErrorText(EIO);
    }
    return ok;
}

bool CSyntaxEditContextEx::SaveText(const std::string& path, bool direct, std::string* error,
                                    LineEndingStyle style, bool clearModified) {
    if (error) error->clear();
    if (path.empty()) {
        if (error) *error = SystemErrorText(ENOENT);
        return false;
    }
    if (style == LineEndingStyle::Unspecified) style = m_style;

    if (direct) {
        // Written in place, but only into a regular file: a FIFO would hang the save.
        if (const int refused = ResolveWriteTarget(path).error) {
            if (error) *error = SystemErrorText(refused);
            return false;
        }
        if (!WriteLines(path, style, error)) return false;
        if (clearModified) MarkSaved();
        return true;
    }
    int failure = 0;
    const std::string temp = CreateTempFile("~SE", &failure);
    if (temp.empty()) {
        if (error) *error = SystemErrorText(failure);
        return false;
    }
    if (!WriteLines(temp, style, error)) {
        // An incomplete temporary file holds nothing worth keeping, and may be what filled the
        // disk.
        ::unlink(temp.c_str());
        return false;
    }
    const ReplaceOutcome placed = ReplaceFileWith(temp, path);
    if (placed.error != 0) {
        if (error) {
            *error = SystemErrorText(placed.error);
            // The file was partly overwritten; the user must be able to find the whole text.
            if (placed.keptTemp) *error += "; the whole text is kept in " + temp;
        }
        return false;
    }
    if (clearModified) MarkSaved();
    if (m_trackChanges) {
        m_savedChangeCounter = m_changeCounter;
        NotifyViews(nullptr, nullptr, kUpdateMarks, -1);
    }
    return true;
}

}  // namespace vl
