/*
 * Builds the XML text of a comparison file with tinyxml2 and stores it. Format creates the root
 * with the current version and adds one Comparison element per request: its Type and Objects
 * first, then the kind's methods, filters and options. Write hands the finished text to the atomic
 * file replacement. The bit names come from the tables the reader also uses, so both sides agree
 * on what each attribute means. The folder options kept by the constructors play no part in
 * writing; they seed new folder requests when a file is read.
 */
#include "app/ComparisonFile.h"

#include <tinyxml2.h>

#include "app/ComparisonFileNames.h"
#include "folder/FolderCompareOptionsEx.h"
#include "folder/FolderCompareParams.h"
#include "textcompare/TextCompareParams.h"
#include "folder/FilterText.h"
#include "folder/FolderCompareOptionsEx.h"
#include "platform/AtomicFile.h"

namespace vl {
namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using namespace comparison_file;

// Every name in the table is written, set or clear: a mask holding only kTextIgnoreCase gives
// IgnoreCase="1" and "0" for all other names; the reader counts any non-zero value as set.
template <size_t N>
void SetBits(XMLElement& element, const NamedBit (&names)[N], uint32_t bits) {
    for (const NamedBit& entry : names)
        element.SetAttribute(entry.name, (bits & entry.bit) ? 1 : 0);
}

// The child is made by the owning document and appended last, so siblings appear in call order.
XMLElement& AddChild(XMLElement& parent, const char* name) {
    XMLElement* child = parent.GetDocument()->NewElement(name);
    parent.InsertEndChild(child);
    return *child;
}

void WriteSides(XMLElement& comparison, const CCompareParams& request) {
    XMLElement& objects = AddChild(comparison, "Objects");
    for (const CompareSide& side : request.sides) {
        XMLElement& object = AddChild(objects, "Object");
        object.SetAttribute("Path", side.path.c_str());
        object.SetAttribute("ReadOnly", side.readOnly != 0 ? 1 : 0);
    }
}

void WriteText(XMLElement& comparison, const CTextCompareParams& request) {
    SetBits(AddChild(comparison, "Methods"), kTextMethods, request.options);
    XMLElement& filters = AddChild(comparison, "Filters");
    if (!request.pattern.empty()) filters.SetAttribute("RegExp", request.pattern.c_str());
}

void WriteNameFilter(XMLElement& element, const CNameFilter& filter) {
    element.SetAttribute("Include", filter.include.c_str());
    element.SetAttribute("Exclude", filter.exclude.c_str());
    element.SetAttribute("MatchCase", filter.matchCase);
}

// The children must stay in this order: the reader finds FileName, FileTime, FileSize,
// FileAttributes and FileType each after the one before it, and stops at the first one it misses.
void WriteFilters(XMLElement& comparison, const CFileFiltersEx& filters) {
    const CFileFilters& file = filters.file;
    const CFolderFilters& folder = filters.folder;
    XMLElement& parent = AddChild(comparison, "Filters");
    WriteNameFilter(AddChild(parent, "FileName"), file);
    XMLElement& time = AddChild(parent, "FileTime");
    time.SetAttribute("From", FormatFilterDate(file.timeFrom).c_str());
    time.SetAttribute("To", FormatFilterDate(file.timeTo).c_str());
    XMLElement& size = AddChild(parent, "FileSize");
    size.SetAttribute("Min", FormatFilterSize(file.sizeMin).c_str());
    size.SetAttribute("Max", FormatFilterSize(file.sizeMax).c_str());
    AddChild(parent, "FileAttributes")
        .SetAttribute("Exclude", FormatAttributeLetters(file.attributeExclude).c_str());
    AddChild(parent, "FileType").SetAttribute("Exclude", FormatTypeWords(file.typeExclude).c_str());
    WriteNameFilter(AddChild(parent, "FolderName"), folder);
    AddChild(parent, "FolderAttributes")
        .SetAttribute("Exclude", FormatAttributeLetters(folder.attributeExclude).c_str());
}

void WriteFolder(XMLElement& comparison, const CFolderCompareParams& request) {
    SetBits(AddChild(comparison, "Methods"), kFolderMethods, request.method);
    WriteFilters(comparison, request);
    SetBits(AddChild(comparison, "Options"), kFolderOptions, request.options);
}

// Kinds without an entry, such as automatic, give null, and their requests are not written.
const char* TypeWord(int32_t kind) {
    for (const TypeName& entry : kTypes)
        if (entry.kind == kind) return entry.name;
    return nullptr;
}

void WriteComparison(XMLElement& root, const CCompareParams& request) {
    const char* type = TypeWord(request.kind);
    if (!type) return;
    XMLElement& comparison = AddChild(root, "Comparison");
    comparison.SetAttribute("Type", type);
    WriteSides(comparison, request);
    // The casts rely on the request's kind matching its class; a binary request gets only its type
    // and sides.
    if (request.kind == CCompareParams::kText) {
        WriteText(comparison, static_cast<const CTextCompareParams&>(request));
    } else if (request.kind == CCompareParams::kFolder) {
        WriteFolder(comparison, static_cast<const CFolderCompareParams&>(request));
    }
}

}  // namespace

CComparisonFile::CComparisonFile() : CComparisonFile(CFolderCompareOptionsEx()) {}

// The options are taken once here; later changes to the defaults do not reach this object.
CComparisonFile::CComparisonFile(const CFolderCompareOptionsEx& defaults)
    : m_newFolderOptions(defaults.NewRequestOptions()) {}

// maxCount counts written comparisons, not list entries: for {A, null, B} with maxCount 2, both A
// and B are written, and with 0 only the root is.
std::string CComparisonFile::Format(const Requests& requests, size_t maxCount) {
    XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());  // version "1.0", encoding "UTF-8"
    XMLElement* root = document.NewElement(kRoot);
    root->SetAttribute("Version", kCurrentVersion);
    document.InsertEndChild(root);
    size_t written = 0;
    for (const auto& request : requests) {
        if (written == maxCount) break;
        if (!request) continue;
        WriteComparison(*root, *request);
        ++written;
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // A carriage return in a value would read back as a line feed; the printer itself never
    // writes one, so every one left belongs to a value and is written as a reference.
    std::string text;
    for (const char* c = printer.CStr(); *c; ++c) {
        if (*c == '\r') {
            text += "&#13;";
        } else {
            text += *c;
        }
    }
    return text;
}

bool CComparisonFile::Write(const std::string& path, const Requests& requests,
                            size_t maxCount) const {
    return ReplaceFileAtomically(path, Format(requests, maxCount));
}

}  // namespace vl
