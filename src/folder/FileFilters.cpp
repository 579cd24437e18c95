/*
 * Resets and compares the filter records. Each composite set resets and compares its parts in
 * turn, so a set differs as soon as any part differs, and CFileFiltersEx defers to its file and
 * folder sets. Only the name lists are compared without regard to case; every other field must
 * match exactly.
 */
#include "folder/FileFilters.h"

#include "platform/Wildcard.h"

namespace vl {
namespace {

// Lists are told apart as the match tells names apart.
bool EqualsNoCase(const std::string& a, const std::string& b) {
    // A length mismatch ends the test before any byte is folded, since the folding works byte for
    // byte.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldNameByte(a[i]) != FoldNameByte(b[i])) return false;
    }
    return true;
}

}  // namespace

void CNameFilter::SetDefaults() {
    include = "*";
    exclude.clear();
    matchCase = 0;
}

bool CNameFilter::Differs(const CNameFilter& other) const {
    // Unlike the lists, matchCase is compared exactly even though the matching ignores it, so
    // "*.TXT" against "*.txt" is no difference but a changed matchCase is.
    return !EqualsNoCase(include, other.include) || !EqualsNoCase(exclude, other.exclude) ||
           matchCase != other.matchCase;
}

// Compared as typed: a list such as "*;*" or " *" counts as a restriction here.
bool CNameFilter::IncludesEverything() const {
    // As a whole list "*.*" means every name, although as one pattern among others it asks for
    // a dot.
    return include.empty() || include == "*" || include == "*.*";
}

void CTimeFilter::SetDefaults() {
    timeFrom = 0;
    timeTo = 0;
}

bool CTimeFilter::Differs(const CTimeFilter& other) const {
    return timeFrom != other.timeFrom || timeTo != other.timeTo;
}

void CSizeFilter::SetDefaults() {
    sizeMin = 0;
    sizeMax = 0;
}

bool CSizeFilter::Differs(const CSizeFilter& other) const {
    return sizeMin != other.sizeMin || sizeMax != other.sizeMax;
}

void CAttributeFilter::SetDefaults() {
    attributeExclude = 0;
}

bool CAttributeFilter::Differs(const CAttributeFilter& other) const {
    return attributeExclude != other.attributeExclude;
}

void CTypeFilter::SetDefaults() {
    typeExclude = 0;
}

bool CTypeFilter::Differs(const CTypeFilter& other) const {
    return typeExclude != other.typeExclude;
}

void CFileFilters::SetDefaults() {
    CNameFilter::SetDefaults();
    CTimeFilter::SetDefaults();
    CSizeFilter::SetDefaults();
    CAttributeFilter::SetDefaults();
    CTypeFilter::SetDefaults();
}

// Short-circuits at the first part that differs, so later parts are not compared.
bool CFileFilters::Differs(const CFileFilters& other) const {
    return CNameFilter::Differs(other) || CTimeFilter::Differs(other) ||
           CSizeFilter::Differs(other) || CAttributeFilter::Differs(other) ||
           CTypeFilter::Differs(other);
}

// A folder set has no size or type part, so neither is reset or compared.
void CFolderFilters::SetDefaults() {
    CNameFilter::SetDefaults();
    CTimeFilter::SetDefaults();
    CAttributeFilter::SetDefaults();
}

bool CFolderFilters::Differs(const CFolderFilters& other) const {
    return CNameFilter::Differs(other) || CTimeFilter::Differs(other) ||
           CAttributeFilter::Differs(other);
}

void CFileFiltersEx::SetDefaults() {
    file.SetDefaults();
    folder.SetDefaults();
}

bool CFileFiltersEx::Differs(const CFileFiltersEx& other) const {
    return file.Differs(other.file) || folder.Differs(other.folder);
}

}  // namespace vl
