#pragma once
// Filter sets of a folder comparison: which files and folders a comparison leaves out. Plain
// records, copied by value; a new set lets everything through.

#include <cstdint>
#include <string>

namespace vl {

// Attribute bits of the exclusion masks.
constexpr uint32_t kAttributeReadOnly = 0x1;
constexpr uint32_t kAttributeHidden = 0x2;
constexpr uint32_t kAttributeSystem = 0x4;
constexpr uint32_t kAttributeArchive = 0x20;

// Type bits of the file type exclusion mask.
constexpr uint32_t kTypeExcludeText = 0x1;
constexpr uint32_t kTypeExcludeBinary = 0x2;
constexpr uint32_t kTypeExcludeDirectory = 0x4;  // kept in the text forms; excludes nothing

struct CNameFilter {
    // Lists of wildcard patterns separated by ';'. An empty include list, "*" and "*.*" let every
    // name through.
    std::string include = "*";
    std::string exclude;
    // Stored and compared with the filter; matching ignores case whatever its value.
    int32_t matchCase = 0;

    void SetDefaults();
    // Lists compare without regard to case.
    bool Differs(const CNameFilter& other) const;
    // Whether the include list as a whole lets every name through.
    bool IncludesEverything() const;
};

struct CTimeFilter {
    // Calendar seconds since 1970-01-01 00:00 UTC, inclusive; 0 means no bound.
    int64_t timeFrom = 0;
    int64_t timeTo = 0;

    void SetDefaults();
    bool Differs(const CTimeFilter& other) const;
};

struct CSizeFilter {
    // Byte counts, inclusive; 0 means no bound.
    uint64_t sizeMin = 0;
    uint64_t sizeMax = 0;

    void SetDefaults();
    bool Differs(const CSizeFilter& other) const;
};

struct CAttributeFilter {
    uint32_t attributeExclude = 0;  // kAttribute* bits; 0 for none

    void SetDefaults();
    bool Differs(const CAttributeFilter& other) const;
};

struct CTypeFilter {
    uint32_t typeExclude = 0;  // kTypeExclude* bits; 0 for none

    void SetDefaults();
    bool Differs(const CTypeFilter& other) const;
};

// The filter set for files.
struct CFileFilters : CNameFilter, CTimeFilter, CSizeFilter, CAttributeFilter, CTypeFilter {
    void SetDefaults();
    bool Differs(const CFileFilters& other) const;
    bool Equals(const CFileFilters& other) const { return !Differs(other); }
};

// The filter set for folders. Its time range is honoured but nothing fills it in practice.
struct CFolderFilters : CNameFilter, CTimeFilter, CAttributeFilter {
    void SetDefaults();
    bool Differs(const CFolderFilters& other) const;
    bool Equals(const CFolderFilters& other) const { return !Differs(other); }
};

// The pair of filter sets a folder comparison carries: files are judged by the file part,
// folders by the folder part.
struct CFileFiltersEx {
    CFileFilters file;
    CFolderFilters folder;

    void SetDefaults();
    bool Differs(const CFileFiltersEx& other) const;
    bool Equals(const CFileFiltersEx& other) const { return !Differs(other); }
};

}  // namespace vl
