/*
 * Loads and saves the default filter set, one settings value per field under a single section.
 * Each row of kFields pairs a key with a SettingAccess built by one of the templates (Text, Date,
 * Size, Attributes, Types). That access reaches its field through two member pointers, the half
 * and then the field within it. LoadSettingFields and SaveSettingFields run every row's reader or
 * writer. Loading starts from SetDefaults, so rows that change nothing keep the default values.
 * Saving writes all rows in one batch, and the end of that batch reports success.
 */
#include "folder/FilterSettings.h"

#include "folder/FilterText.h"
#include "platform/SettingsFields.h"
#include "platform/SettingsStore.h"

#include <string>

namespace vl {
namespace {

constexpr const char* kSection = "Comparisons\\Folder\\Settings\\DefaultFilters";

using Filters = CFileFiltersEx;

// The field of a row: Field in the file or the folder half of the filters.
template <auto Half, auto Field>
auto& FieldOf(Filters& filters) {
    // Applies the half pointer (file or folder) and then the field pointer, giving a reference
    // such as filters.file.sizeMin.
    return (filters.*Half).*Field;
}

template <auto Half, auto Field>
const auto& FieldOf(const Filters& filters) {
    return (filters.*Half).*Field;
}

// A stored text; missing or empty, it leaves the field as it is.
std::string StoredText(const CSettingsStore& store, const SettingKey& key) {
    // With an empty default, a missing value and a stored empty string look the same to every
    // reader.
    return store.GetProfileString(key.section, key.name, "");
}

template <auto Half, auto Field>
constexpr SettingAccess<Filters> Text() {
    return {
        [](const CSettingsStore& store, const SettingKey& key, Filters& filters, const Filters&) {
            if (std::string value = StoredText(store, key); !value.empty())
                FieldOf<Half, Field>(filters) = std::move(value);
        },
        [](CSettingsStore& store, const SettingKey& key, const Filters& filters) {
            return store.WriteProfileString(key.section, key.name, FieldOf<Half, Field>(filters));
        }};
}

// A date that does not parse leaves the bound unset; an unset bound is written as empty text.
template <auto Half, auto Field>
constexpr SettingAccess<Filters> Date() {
    return {
        [](const CSettingsStore& store, const SettingKey& key, Filters& filters, const Filters&) {
            // A stored text that does not parse makes ParseFilterDate return 0, which clears the
            // bound rather than keeping it.
            if (const std::string value = StoredText(store, key); !value.empty())
                FieldOf<Half, Field>(filters) = ParseFilterDate(value);
        },
        [](CSettingsStore& store, const SettingKey& key, const Filters& filters) {
            return store.WriteProfileString(key.section, key.name,
                                            FormatFilterDate(FieldOf<Half, Field>(filters)));
        }};
}

// Sizes are 32-bit integers in the store, read without sign so that bounds up to 4 GiB survive.
// A larger bound is kept as decimal text, which a reader of the integer sees as no value. A size
// of 0 leaves the bound unset.
template <auto Half, auto Field>
constexpr SettingAccess<Filters> Size() {
    return {
        [](const CSettingsStore& store, const SettingKey& key, Filters& filters, const Filters&) {
            const std::string text = StoredText(store, key);
            // Non-empty text is a bound written as decimal; otherwise the integer is read through
            // uint32_t, so a stored -1073741824 becomes 3221225472 (3 GiB). Text that does not
            // parse gives 0, which leaves the field as it was.
            const uint64_t size =
                text.empty() ? static_cast<uint32_t>(store.GetProfileInt(key.section, key.name, 0))
                             : ParseFilterSize(text);
            if (size != 0) FieldOf<Half, Field>(filters) = size;
        },
        [](CSettingsStore& store, const SettingKey& key, const Filters& filters) {
            const uint64_t size = FieldOf<Half, Field>(filters);
            // Above 32 bits the bound goes out as text, e.g. "5368709120" for 5 GiB. Below that it
            // goes out as an int with the same bits, which the reader casts back.
            if (size > UINT32_MAX)
                return store.WriteProfileString(key.section, key.name, std::to_string(size));
            return store.WriteProfileInt(key.section, key.name,
                                         static_cast<int>(static_cast<uint32_t>(size)));
        }};
}

template <auto Half, auto Field>
constexpr SettingAccess<Filters> Attributes() {
    return {
        [](const CSettingsStore& store, const SettingKey& key, Filters& filters, const Filters&) {
            // The parsed mask replaces the field, so any letter absent from the text clears its
            // bit.
            if (const std::string value = StoredText(store, key); !value.empty())
                FieldOf<Half, Field>(filters) = ParseAttributeLetters(value);
        },
        [](CSettingsStore& store, const SettingKey& key, const Filters& filters) {
            return store.WriteProfileString(key.section, key.name,
                                            FormatAttributeLetters(FieldOf<Half, Field>(filters)));
        }};
}

template <auto Half, auto Field>
constexpr SettingAccess<Filters> Types() {
    return {
        [](const CSettingsStore& store, const SettingKey& key, Filters& filters, const Filters&) {
            if (const std::string value = StoredText(store, key); !value.empty())
                FieldOf<Half, Field>(filters) = ParseTypeWords(value);
        },
        [](CSettingsStore& store, const SettingKey& key, const Filters& filters) {
            return store.WriteProfileString(key.section, key.name,
                                            FormatTypeWords(FieldOf<Half, Field>(filters)));
        }};
}

constexpr auto kFile = &Filters::file;
constexpr auto kFolder = &Filters::folder;

// The folder half has no time, size or type rows, so those folder fields keep their SetDefaults
// values on load and are never saved.
constexpr SettingField<Filters> kFields[] = {
    {kSection, "FileNameInclude", Text<kFile, &CFileFilters::include>()},
    {kSection, "FileNameExclude", Text<kFile, &CFileFilters::exclude>()},
    {kSection, "FileTimeFrom", Date<kFile, &CFileFilters::timeFrom>()},
    {kSection, "FileTimeTo", Date<kFile, &CFileFilters::timeTo>()},
    {kSection, "FileSizeMin", Size<kFile, &CFileFilters::sizeMin>()},
    {kSection, "FileSizeMax", Size<kFile, &CFileFilters::sizeMax>()},
    {kSection, "FileAttributesExclude", Attributes<kFile, &CFileFilters::attributeExclude>()},
    {kSection, "FileTypeExclude", Types<kFile, &CFileFilters::typeExclude>()},
    {kSection, "FolderNameInclude", Text<kFolder, &CFolderFilters::include>()},
    {kSection, "FolderNameExclude", Text<kFolder, &CFolderFilters::exclude>()},
    {kSection, "FolderAttributesExclude", Attributes<kFolder, &CFolderFilters::attributeExclude>()},
};

}  // namespace

void LoadDefaultFilters(const CSettingsStore& store, CFileFiltersEx& filters) {
    filters.SetDefaults();
    // filters is passed both as the target and as the const defaults the readers receive; no
    // reader here looks at the latter.
    LoadSettingFields(store, kFields, filters, filters);
}

bool SaveDefaultFilters(CSettingsStore& store, const CFileFiltersEx& filters) {
    // Only EndBatch's result is returned, so it alone tells whether the batch of writes reached
    // the store.
    store.BeginBatch();
    SaveSettingFields(store, kFields, filters);
    return store.EndBatch();
}

}  // namespace vl
