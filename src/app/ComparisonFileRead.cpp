// Reading comparison files of every known version into requests.

#include <sys/stat.h>
#include <tinyxml2.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <span>
#include <string_view>

#include "app/BinaryCompareParams.h"
#include "app/ComparisonFile.h"
#include "app/ComparisonFileNames.h"
#include "app/ComparisonFileScan.h"
#include "folder/FolderCompareParams.h"
#include "textcompare/TextCompareParams.h"
#include "folder/FilterText.h"

namespace vl {
namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using namespace comparison_file;

enum class Layout { kOld, k101, k102, k103 };

// Decimal integer as the old files wrote it: leading blanks, a sign and digits; whatever follows
// is ignored and text without digits is 0.
int64_t LeadingNumber(const char* text) {
    if (!text) return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+') negative = *text++ == '-';
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        const int digit = *text - '0';
        if (value > (INT64_MAX - digit) / 10) return 0;  // too large to mean anything
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

uint32_t BitSet(const char* text) {
    return static_cast<uint32_t>(LeadingNumber(text));
}

// 1.0.1 keeps a time bound as seconds; the later forms keep the day. The bound is read as the
// local midnight of its day (none before 1970), which is what writing it keeps, so that a request
// reads the same after it is saved: a time of day or a day before 1970 would change on the way.
int64_t NumericDay(const char* text) {
    const int64_t time = LeadingNumber(text);
    return time == 0 ? 0 : ParseFilterDate(FormatFilterDate(time));
}

// Attributes that read as non-zero add their bits; absent ones and "0" add nothing.
template <size_t N>
uint32_t ReadBits(const XMLElement* element, const NamedBit (&names)[N]) {
    uint32_t bits = 0;
    if (!element) return bits;
    for (const NamedBit& entry : names) {
        if (LeadingNumber(element->Attribute(entry.name)) != 0) bits |= entry.bit;
    }
    return bits;
}

// The attribute's text; empty when it is missing.
const char* Value(const XMLElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? value : "";
}

void ReadString(const XMLElement& element, const char* name, std::string& field) {
    if (const char* value = element.Attribute(name)) field = value;
}

int32_t KindOf(const char* type, Layout layout) {
    if (!type) return 0;
    // "Project" reads as text in every version.
    if (std::strcmp(type, "Project") == 0) return CCompareParams::kText;
    static constexpr TypeName kOld[] = {
        {"Folders", CCompareParams::kFolder},
        {"Projects", CCompareParams::kText},
        {"TextFiles", CCompareParams::kText},
        {"BinaryFiles", CCompareParams::kBinary},
    };
    if (layout == Layout::kOld) {
        for (const TypeName& entry : kOld)
            if (std::strcmp(type, entry.name) == 0) return entry.kind;
    } else {
        for (const TypeName& entry : kTypes)
            if (std::strcmp(type, entry.name) == 0) return entry.kind;
    }
    return 0;
}

void ReadSide(const XMLElement* object, CompareSide& side) {
    if (!object) return;
    ReadString(*object, "Path", side.path);
    side.readOnly = LeadingNumber(object->Attribute("ReadOnly")) != 0 ? 1 : 0;
}

// The first "Object" is the left side, the next one the right; any further ones are ignored.
void ReadSides(const XMLElement& comparison, Layout layout, CCompareParams& request) {
    const XMLElement* parent =
        layout == Layout::kOld ? &comparison : comparison.FirstChildElement("Objects");
    if (!parent) return;
    const XMLElement* left = parent->FirstChildElement("Object");
    ReadSide(left, request.sides[0]);
    if (left) ReadSide(left->NextSiblingElement("Object"), request.sides[1]);
}

void ReadText(const XMLElement& comparison, Layout layout, CTextCompareParams& request) {
    if (layout == Layout::kOld || layout == Layout::k101) {
        request.options = BitSet(comparison.Attribute("Options"));
        return;
    }
    const XMLElement* methods = comparison.FirstChildElement("Methods");
    request.options = ReadBits(methods, kTextMethods);
    const XMLElement* holder =
        layout == Layout::k102 ? methods : comparison.FirstChildElement("Filters");
    if (holder) ReadString(*holder, "RegExp", request.pattern);
}

void ReadNameFilter(const XMLElement& element, CNameFilter& filter) {
    ReadString(element, "Include", filter.include);
    ReadString(element, "Exclude", filter.exclude);
    if (const char* matchCase = element.Attribute("MatchCase"))
        filter.matchCase = static_cast<int32_t>(LeadingNumber(matchCase));
}

// 1.0.1 stores times and masks as decimal numbers; later versions use the text forms.
struct FilterNames {
    const char* name;
    const char* time;
    const char* size;
    const char* attributes;
    const char* type;
};

constexpr FilterNames kFileFilterNames = {"FileName", "FileTime", "FileSize", "FileAttributes",
                                          "FileType"};
constexpr FilterNames kOlderFilterNames = {"Name", "Time", "Size", "Attribute", "Type"};

// The filter children form a chain: each is looked for after the one before it, and the first
// missing link leaves the rest at their defaults.
void ReadFileFilters(const XMLElement& filters, const FilterNames& names, bool numeric,
                     CFileFilters& file) {
    const XMLElement* element = filters.FirstChildElement(names.name);
    if (!element) return;
    ReadNameFilter(*element, file);
    if (!(element = element->NextSiblingElement(names.time))) return;
    const char* from = Value(*element, "From");
    const char* to = Value(*element, "To");
    file.timeFrom = numeric ? NumericDay(from) : ParseFilterDate(from);
    file.timeTo = numeric ? NumericDay(to) : ParseFilterDate(to);
    if (!(element = element->NextSiblingElement(names.size))) return;
    file.sizeMin = ParseFilterSize(Value(*element, "Min"));
    file.sizeMax = ParseFilterSize(Value(*element, "Max"));
    if (!(element = element->NextSiblingElement(names.attributes))) return;
    const char* attributes = Value(*element, "Exclude");
    file.attributeExclude = numeric ? BitSet(attributes) : ParseAttributeLetters(attributes);
    if (!(element = element->NextSiblingElement(names.type))) return;
    const char* types = Value(*element, "Exclude");
    file.typeExclude = numeric ? BitSet(types) : ParseTypeWords(types);
}

// Folder filters are found afresh, whatever became of the file filter chain.
void ReadFolderFilters(const XMLElement& filters, CFolderFilters& folder) {
    if (const XMLElement* name = filters.FirstChildElement("FolderName"))
        ReadNameFilter(*name, folder);
    if (const XMLElement* attributes = filters.FirstChildElement("FolderAttributes"))
        folder.attributeExclude = ParseAttributeLetters(Value(*attributes, "Exclude"));
}

void ReadFolder(const XMLElement& comparison, Layout layout, CFolderCompareParams& request) {
    const XMLElement* filters = comparison.FirstChildElement("Filters");
    if (layout == Layout::kOld || layout == Layout::k101) {
        // The stored numbers replace what the new request started with.
        request.method = BitSet(comparison.Attribute("Methods"));
        if (const char* options = comparison.Attribute("Options"))
            request.options = BitSet(options);
        if (!filters) return;
        if (layout == Layout::kOld) {
            ReadNameFilter(*filters, request.file);
        } else {
            ReadFileFilters(*filters, kOlderFilterNames, /*numeric=*/true, request.file);
        }
        return;
    }
    request.method = ReadBits(comparison.FirstChildElement("Methods"), kFolderMethods);
    // Stored options add to the new request's, so a stored "0" does not take back the ignore
    // subfolder differences option the defaults ask for.
    request.options |= ReadBits(comparison.FirstChildElement("Options"), kFolderOptions);
    if (!filters) return;
    if (layout == Layout::k102) {
        ReadFileFilters(*filters, kOlderFilterNames, /*numeric=*/false, request.file);
    } else {
        ReadFileFilters(*filters, kFileFilterNames, /*numeric=*/false, request.file);
        ReadFolderFilters(*filters, request.folder);
    }
}

// A new request of the kind, with the bits a stored comparison sets cleared.
std::unique_ptr<CCompareParams> NewRequest(int32_t kind, uint32_t newFolderOptions) {
    switch (kind) {
        case CCompareParams::kText: {
            auto request = std::make_unique<CTextCompareParams>();
            request->options = 0;
            return request;
        }
        case CCompareParams::kBinary:
            return std::make_unique<CBinaryCompareParams>();
        case CCompareParams::kFolder: {
            auto request = std::make_unique<CFolderCompareParams>();
            request->method = 0;
            request->options = newFolderOptions;
            return request;
        }
        default:
            return nullptr;
    }
}

std::unique_ptr<CCompareParams> ReadComparison(const XMLElement& comparison, Layout layout,
                                               uint32_t newFolderOptions) {
    auto request = NewRequest(KindOf(comparison.Attribute("Type"), layout), newFolderOptions);
    if (!request) return nullptr;
    ReadSides(comparison, layout, *request);
    switch (request->kind) {
        case CCompareParams::kText:
            ReadText(comparison, layout, static_cast<CTextCompareParams&>(*request));
            break;
        case CCompareParams::kBinary:
            if (layout == Layout::kOld || layout == Layout::k101) {
                static_cast<CBinaryCompareParams&>(*request).extra =
                    BitSet(comparison.Attribute("Options"));
            }
            break;
        case CCompareParams::kFolder:
            ReadFolder(comparison, layout, static_cast<CFolderCompareParams&>(*request));
            break;
    }
    return request;
}

// Every name the reader asks an element for; an element overloaded with attributes keeps only
// these (see ComparisonFileScan.h).
bool IsKnownAttribute(std::string_view name) {
    static constexpr std::string_view kPlain[] = {
        "Type",    "Version", "Format",    "Path", "ReadOnly", "Options", "Methods", "RegExp",
        "Include", "Exclude", "MatchCase", "From", "To",       "Min",     "Max",
    };
    for (std::string_view known : kPlain)
        if (name == known) return true;
    for (const std::span<const NamedBit> table :
         {std::span<const NamedBit>(kTextMethods), std::span<const NamedBit>(kFolderMethods),
          std::span<const NamedBit>(kFolderOptions)}) {
        for (const NamedBit& entry : table)
            if (name == entry.name) return true;
    }
    return false;
}

// The element after this one in document order, or none.
const XMLElement* NextInDocument(const XMLElement* element) {
    if (const XMLElement* child = element->FirstChildElement()) return child;
    for (; element; element = element->Parent() ? element->Parent()->ToElement() : nullptr) {
        if (const XMLElement* sibling = element->NextSiblingElement()) return sibling;
    }
    return nullptr;
}

// The children of the root that hold a start tag with a NUL reference, found by the tags' order
// in the document. False when the root itself holds one, or the parser's elements do not match
// the tags the scan counted.
bool FindRefusedComparisons(const XMLDocument& document, const XMLElement& root,
                            const std::vector<ScannedComparisonFile::Tag>& tags,
                            std::set<const XMLElement*>& refused) {
    const XMLElement* element = document.FirstChildElement();
    size_t ordinal = 0;
    for (const auto& tag : tags) {
        for (; element && ordinal < tag.ordinal; ++ordinal)
            element = NextInDocument(element);
        if (!element || tag.name != element->Name()) return false;
        const XMLElement* comparison = element;
        while (comparison->Parent() != &root) {
            if (comparison == &root || !comparison->Parent()->ToElement()) return false;
            comparison = comparison->Parent()->ToElement();
        }
        refused.insert(comparison);
    }
    return true;
}

bool LoadText(const std::string& path, std::string& text) {
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) return false;
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        text.append(buffer, got);
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    return !failed;
}

// The root element and the layout it is written in; none for a file of unknown form.
const XMLElement* FindRoot(const XMLDocument& document, Layout& layout) {
    if (const XMLElement* root = document.FirstChildElement(kRoot)) {
        const char* version = root->Attribute("Version");
        if (!version) return nullptr;
        if (std::strcmp(version, kCurrentVersion) == 0) {
            layout = Layout::k103;
        } else if (std::strcmp(version, "1.0.2") == 0) {
            layout = Layout::k102;
        } else if (std::strcmp(version, "1.0.1") == 0) {
            layout = Layout::k101;
        } else {
            return nullptr;
        }
        return root;
    }
    for (const char* name : {"Harlowbend", "Varnaloft"}) {
        if (const XMLElement* root = document.FirstChildElement(name)) {
            if (!root->Attribute("Format", "1.0")) return nullptr;
            layout = Layout::kOld;
            return root;
        }
    }
    return nullptr;
}

}  // namespace

bool CComparisonFile::Read(const std::string& path, Requests& requests,
                           std::vector<std::string>* refused) const {
    // Only regular files: a folder or a device would be read as nothing or without end.
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    std::string text;
    if (!LoadText(path, text)) return false;
    const ScannedComparisonFile scanned = ScanComparisonFile(text, IsKnownAttribute);
    text.clear();
    XMLDocument document;
    if (document.Parse(scanned.text.data(), scanned.text.size()) != tinyxml2::XML_SUCCESS)
        return false;
    Layout layout = Layout::k103;
    const XMLElement* root = FindRoot(document, layout);
    if (!root) return false;
    std::set<const XMLElement*> nulComparisons;
    if (!FindRefusedComparisons(document, *root, scanned.nulTags, nulComparisons)) {
        if (refused)
            refused->push_back(
                "a value outside the comparisons holds a NUL character or a "
                "reference beyond Unicode");
        return false;
    }
    const char* element = layout == Layout::kOld ? "Project" : "Comparison";
    size_t number = 0;
    for (const XMLElement* comparison = root->FirstChildElement(element); comparison;
         comparison = comparison->NextSiblingElement(element)) {
        ++number;
        if (nulComparisons.count(comparison)) {
            if (refused) {
                refused->push_back("comparison " + std::to_string(number) +
                                   ": a value holds a NUL character or a reference beyond "
                                   "Unicode, which no path can hold; left out");
            }
            continue;
        }
        if (auto request = ReadComparison(*comparison, layout, m_newFolderOptions))
            requests.push_back(std::move(request));
    }
    return true;
}

}  // namespace vl
