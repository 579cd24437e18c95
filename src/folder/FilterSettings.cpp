#include "folder/FilterSettings.h"

#include "folder/FilterText.h"
#include "platform/SettingsStore.h"

#include <string>

namespace vl {
namespace {

constexpr std::string_view kSection = "Comparisons\\Folder\\Settings\\DefaultFilters";

void ReadText(const CSettingsStore& store, std::string_view name, std::string& field) {
    std::string value = store.GetProfileString(kSection, name, "");
    if (!value.empty()) field = std::move(value);
}

void ReadDate(const CSettingsStore& store, std::string_view name, int64_t& bound) {
    const std::string value = store.GetProfileString(kSection, name, "");
    if (!value.empty()) bound = ParseFilterDate(value);
}

// Sizes are 32-bit integers in the store, read without sign so that bounds up to 4 GiB survive.
// A larger bound is kept as decimal text, which a reader of the integer sees as no value.
void ReadSize(const CSettingsStore& store, std::string_view name, uint64_t& bound) {
    const std::string text = store.GetProfileString(kSection, name, "");
    const uint64_t size = text.empty()
                              ? static_cast<uint32_t>(store.GetProfileInt(kSection, name, 0))
                              : ParseFilterSize(text);
    if (size != 0) bound = size;
}

void ReadAttributes(const CSettingsStore& store, std::string_view name, uint32_t& mask) {
    const std::string value = store.GetProfileString(kSection, name, "");
    if (!value.empty()) mask = ParseAttributeLetters(value);
}

void WriteSize(CSettingsStore& store, std::string_view name, uint64_t size) {
    if (size > UINT32_MAX) {
        store.WriteProfileString(kSection, name, std::to_string(size));
    } else {
        store.WriteProfileInt(kSection, name, static_cast<int>(static_cast<uint32_t>(size)));
    }
}

}  // namespace

void LoadDefaultFilters(const CSettingsStore& store, CFileFiltersEx& filters) {
    filters.SetDefaults();
    CFileFilters& file = filters.file;
    CFolderFilters& folder = filters.folder;
    ReadText(store, "FileNameInclude", file.include);
    ReadText(store, "FileNameExclude", file.exclude);
    ReadDate(store, "FileTimeFrom", file.timeFrom);
    ReadDate(store, "FileTimeTo", file.timeTo);
    ReadSize(store, "FileSizeMin", file.sizeMin);
    ReadSize(store, "FileSizeMax", file.sizeMax);
    ReadAttributes(store, "FileAttributesExclude", file.attributeExclude);
    const std::string types = store.GetProfileString(kSection, "FileTypeExclude", "");
    if (!types.empty()) file.typeExclude = ParseTypeWords(types);
    ReadText(store, "FolderNameInclude", folder.include);
    ReadText(store, "FolderNameExclude", folder.exclude);
    ReadAttributes(store, "FolderAttributesExclude", folder.attributeExclude);
}

bool SaveDefaultFilters(CSettingsStore& store, const CFileFiltersEx& filters) {
    const CFileFilters& file = filters.file;
    const CFolderFilters& folder = filters.folder;
    store.BeginBatch();
    store.WriteProfileString(kSection, "FileNameInclude", file.include);
    store.WriteProfileString(kSection, "FileNameExclude", file.exclude);
    store.WriteProfileString(kSection, "FileTimeFrom", FormatFilterDate(file.timeFrom));
    store.WriteProfileString(kSection, "FileTimeTo", FormatFilterDate(file.timeTo));
    WriteSize(store, "FileSizeMin", file.sizeMin);
    WriteSize(store, "FileSizeMax", file.sizeMax);
    store.WriteProfileString(kSection, "FileAttributesExclude",
                             FormatAttributeLetters(file.attributeExclude));
    store.WriteProfileString(kSection, "FileTypeExclude", FormatTypeWords(file.typeExclude));
    store.WriteProfileString(kSection, "FolderNameInclude", folder.include);
    store.WriteProfileString(kSection, "FolderNameExclude", folder.exclude);
    store.WriteProfileString(kSection, "FolderAttributesExclude",
                             FormatAttributeLetters(folder.attributeExclude));
    return store.EndBatch();
}

}  // namespace vl
