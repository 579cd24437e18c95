#pragma once
// One table of (section, name, field) per options class, read and written by the same two
// functions, so that what an options class loads and what it saves can never drift apart.
//
//     constexpr SettingField<CMyOptions> kFields[] = {
//         {"Settings", "LongTitle", &CMyOptions::longTitle},                 // a switch
//         {"Settings", "MaxMRU", &CMyOptions::maxMRU, InRange, /*writeRefused=*/false},
//     };
//     LoadSettingFields(store, kFields, *this, CMyOptions());
//     SaveSettingFields(store, kFields, *this);
//
// The default of each value is the field as a freshly made object holds it, so defaults live in
// one place too: the class's own member initialisers. Each field type keeps its stored form:
// bool as a switch (0 or 1), int32_t as an integer, uint32_t as the same 32 bits, std::string as
// text, FontSetting as "face|height|weight|italic|charset"; a SettingAccess row keeps its own
// form.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/SettingsValues.h"

namespace vl {

class CSettingsStore;

// Where a value lives and how an integer is checked; shared by every field type.
struct SettingKey {
    const char* section;
    const char* name;
    // For an integer: a stored value it refuses reads as the default; a value in the object that
    // it refuses is written only when writeRefused.
    bool (*accept)(int) = nullptr;
    bool writeRefused = true;
};

// A value kept in a form of the owner's own (a date as text, a colour table): the two functions
// that read it (a missing value keeps what the owner holds, or takes it from defaults) and write
// it, side by side in one row.
template <class Owner>
struct SettingAccess {
    void (*read)(const CSettingsStore& store, const SettingKey& key, Owner& owner,
                 const Owner& defaults);
    bool (*write)(CSettingsStore& store, const SettingKey& key, const Owner& owner);
};

template <class Owner>
struct SettingField {
    using Member = std::variant<bool Owner::*, int32_t Owner::*, uint32_t Owner::*,
                                std::string Owner::*, FontSetting Owner::*, SettingAccess<Owner>>;

    constexpr SettingField(const char* section, const char* name, Member field,
                           bool (*accept)(int) = nullptr, bool writeRefused = true)
        : key{section, name, accept, writeRefused}, member(field) {}

    SettingKey key;
    Member member;
};

void ReadSetting(const CSettingsStore& store, const SettingKey& key, bool& value, bool fallback);
void ReadSetting(const CSettingsStore& store, const SettingKey& key, int32_t& value,
                 int32_t fallback);
void ReadSetting(const CSettingsStore& store, const SettingKey& key, uint32_t& value,
                 uint32_t fallback);
void ReadSetting(const CSettingsStore& store, const SettingKey& key, std::string& value,
                 const std::string& fallback);
void ReadSetting(const CSettingsStore& store, const SettingKey& key, FontSetting& value,
                 const FontSetting& fallback);

bool WriteSetting(CSettingsStore& store, const SettingKey& key, bool value);
bool WriteSetting(CSettingsStore& store, const SettingKey& key, int32_t value);
bool WriteSetting(CSettingsStore& store, const SettingKey& key, uint32_t value);
bool WriteSetting(CSettingsStore& store, const SettingKey& key, const std::string& value);
bool WriteSetting(CSettingsStore& store, const SettingKey& key, const FontSetting& value);

// Reads every field of the table in order; a missing or refused value takes the field's value in
// defaults.
template <class Owner, size_t N>
void LoadSettingFields(const CSettingsStore& store, const SettingField<Owner> (&fields)[N],
                       Owner& owner, const Owner& defaults) {
    for (const SettingField<Owner>& field : fields) {
        std::visit(
            [&](auto member) {
                if constexpr (std::is_same_v<decltype(member), SettingAccess<Owner>>)
                    member.read(store, field.key, owner, defaults);
                else
                    ReadSetting(store, field.key, owner.*member, defaults.*member);
            },
            field.member);
    }
}

// Writes every field of the table in order; false when one of them could not be written.
template <class Owner, size_t N>
bool SaveSettingFields(CSettingsStore& store, const SettingField<Owner> (&fields)[N],
                       const Owner& owner) {
    bool ok = true;
    for (const SettingField<Owner>& field : fields) {
        ok = std::visit(
                 [&](auto member) {
                     if constexpr (std::is_same_v<decltype(member), SettingAccess<Owner>>)
                         return member.write(store, field.key, owner);
                     else
                         return WriteSetting(store, field.key, owner.*member);
                 },
                 field.member) &&
             ok;
    }
    return ok;
}

}  // namespace vl
