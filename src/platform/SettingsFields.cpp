/*
 * Maps each field type onto the store's switch, integer, string or font form. Only int32_t fields
 * go through the key's accept check.
 */
#include "platform/SettingsFields.h"

#include "platform/SettingsStore.h"

namespace vl {

namespace {

// A key without an accept function refuses nothing.
bool Refused(const SettingKey& key, int value) {
    return key.accept && !key.accept(value);
}

}  // namespace

void ReadSetting(const CSettingsStore& store, const SettingKey& key, bool& value, bool fallback) {
    value = ReadSwitch(store, key.section, key.name, fallback);
}

void ReadSetting(const CSettingsStore& store, const SettingKey& key, int32_t& value,
                 int32_t fallback) {
    value = store.GetProfileInt(key.section, key.name, fallback);
    // A stored value the check refuses is replaced by the fallback, so an out-of-range entry in
    // the file never reaches the object.
    if (Refused(key, value)) value = fallback;
}

void ReadSetting(const CSettingsStore& store, const SettingKey& key, uint32_t& value,
                 uint32_t fallback) {
    // The value goes through the store's int and back without an accept check. For example,
    // 0xFFFFFFFF is written as -1 and reads back as 0xFFFFFFFF: the same 32 bits.
    value = static_cast<uint32_t>(
        store.GetProfileInt(key.section, key.name, static_cast<int>(fallback)));
}

void ReadSetting(const CSettingsStore& store, const SettingKey& key, std::string& value,
                 const std::string& fallback) {
    value = store.GetProfileString(key.section, key.name, fallback);
}

void ReadSetting(const CSettingsStore& store, const SettingKey& key, FontSetting& value,
                 const FontSetting& fallback) {
    value = ReadFont(store, key.section, key.name, fallback);
}

bool WriteSetting(CSettingsStore& store, const SettingKey& key, bool value) {
    return WriteSwitch(store, key.section, key.name, value);
}

bool WriteSetting(CSettingsStore& store, const SettingKey& key, int32_t value) {
    // A refused value with writeRefused false counts as written but is not stored, so the store
    // keeps whatever it held.
    if (Refused(key, value) && !key.writeRefused) return true;
    return store.WriteProfileInt(key.section, key.name, value);
}

bool WriteSetting(CSettingsStore& store, const SettingKey& key, uint32_t value) {
    return store.WriteProfileInt(key.section, key.name, static_cast<int>(value));
}

bool WriteSetting(CSettingsStore& store, const SettingKey& key, const std::string& value) {
    return store.WriteProfileString(key.section, key.name, value);
}

bool WriteSetting(CSettingsStore& store, const SettingKey& key, const FontSetting& value) {
    return WriteFont(store, key.section, key.name, value);
}

}  // namespace vl
