#include "support/FakeDocuments.h"

#include <fstream>

#include "support/TestFiles.h"

namespace vltest {

StandInRequest::StandInRequest(int32_t requestKind, const std::string& left,
                               const std::string& right, uint32_t words)
    : CCompareParams(requestKind), options(words) {
    // Side 0 is the left path and side 1 the right.
    sides[0].path = left;
    sides[1].path = right;
}

std::unique_ptr<vl::CCompareParams> StandInRequest::Clone() const {
    return std::make_unique<StandInRequest>(*this);
}

bool StandInRequest::SameOptions(const vl::CCompareParams& other) const {
    // Only the option word is compared. The cast is unchecked, so other must be a StandInRequest.
    return options == static_cast<const StandInRequest&>(other).options;
}

void StandInRequest::AppendKindOptions(std::string& line, bool abbreviated) const {
    // For example, kind 2 abbreviated appends " /t:2", and unabbreviated appends " /type:2".
    line += abbreviated ? " /t:" : " /type:";
    line += std::to_string(kind);
}

void FakeDocumentHost::ComparisonLoaded(vl::CCompareDocument& document) {
    bar.push_back("loaded " + document.GetTitle());
}

void FakeDocumentHost::ComparisonResultChanged(vl::CCompareDocument& document) {
    bar.push_back("result " + std::to_string(document.GetResult()));
}

void FakeDocumentHost::ComparisonClosed(vl::CCompareDocument& document) {
    bar.push_back("closed " + document.GetTitle());
}

void FakeDocumentHost::AddToRecentComparisons(const vl::CCompareParams& request) {
    // A clone is stored so the recorded request outlives the caller's object.
    recentComparisons.push_back(request.Clone());
}

void FakeDocumentHost::AddToRecentComparisonFiles(const std::string& path) {
    recentComparisonFiles.push_back(path);
}

bool FakeDocumentHost::WriteComparisonFile(const std::string& path, const vl::CCompareParams&) {
    // The path is recorded even when writesSucceed makes the write fail.
    writtenComparisonFiles.push_back(path);
    return writesSucceed;
}

void StandInCompareDoc::SetSideModified(int side, bool value) {
    modified[side] = value;
    // The title is refreshed after each change so it follows the side's modified state.
    UpdateTitle();
}

bool StandInCompareDoc::SaveSide(int side) {
    // The side is recorded before the flag check, so failed saves appear in savedSides too.
    savedSides.push_back(side);
    if (!m_flags.writesSucceed) return false;
    const std::string path = Request()->sides[side].path;
    // The side's content is written with the file watch for that side removed, then the side is
    // marked unmodified.
    WriteSideUnwatched(side, [&] { return !WriteFile(path, sideContent[side]).empty(); });
    SetSideModified(side, false);
    return true;
}

bool StandInEditDoc::LoadFile(const std::string& path) {
    if (!m_flags.loadsSucceed) return false;
    // An empty path gives empty content without touching a file.
    content = path.empty() ? std::string() : ReadFile(path);
    return true;
}

bool StandInEditDoc::SaveFile(const std::string& path) {
    if (!m_flags.writesSucceed) return false;
    WriteFile(path, content);
    return true;
}

int DetectByContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives -1 before any read.
    if (!in) return -1;
    const std::string bytes = ReadFile(path);
    return bytes.find('\0') == std::string::npos ? 1 : 2;
}

void RegisterStandInKinds(vl::CDocManagerEx& manager, vl::CDocumentHost& host,
                          const StandInFlags& flags) {
    using vl::DocumentKind;
    // Both factories capture flags by reference, so flags must outlive the manager's templates,
    // and later changes to it apply to documents made afterwards.
    auto compare = [&flags](vl::CDocumentHost& owner) -> std::unique_ptr<vl::CDocument> {
        return std::make_unique<StandInCompareDoc>(owner, flags);
    };
    auto edit = [&flags](vl::CDocumentHost& owner) -> std::unique_ptr<vl::CDocument> {
        return std::make_unique<StandInEditDoc>(owner, flags);
    };
    // The three comparison kinds share one factory. The two editor kinds share the other and
    // differ only in their file filters.
    for (DocumentKind kind : {DocumentKind::kFolderCompare, DocumentKind::kBinaryCompare,
                              DocumentKind::kTextCompare})
        manager.AddDocTemplate(std::make_unique<vl::CCompareDocTemplate>(kind, host, compare));
    manager.AddDocTemplate(std::make_unique<vl::CEditDocTemplate>(
        DocumentKind::kBinaryEdit, host, edit, "All Files (*.*)|*.*||"));
    manager.AddDocTemplate(std::make_unique<vl::CEditDocTemplate>(
        DocumentKind::kTextEdit, host, edit, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"));
}

}  // namespace vltest
