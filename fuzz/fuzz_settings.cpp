// The settings file: arbitrary bytes (JSON or not) as settings.json in a private configuration
// folder, then the reads the program makes at start-up (values, sections, colour tables, fonts,
// recent lists) and a write. A write must store its value, and keep every other value the reads
// saw, whatever the file held.
//
// Input: one byte choosing the write, then the file's bytes.

#include <array>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/SettingsRecentList.h"
#include "platform/SettingsStore.h"
#include "platform/SettingsValues.h"

namespace {

std::string g_folder;

struct Place {
    const char* section;
    const char* name;
};

// Places the seeds and the dictionary name; values, sections and encoded strings meet there.
constexpr Place kPlaces[] = {
    {"", "a"}, {"", "b"}, {"a", "b"}, {"a\\b", "c"}, {"Settings", "x"}, {"x\\y\\z", "w"},
};

struct Seen {
    int number;
    std::string text;
};

std::vector<Seen> ReadAll(const vl::CSettingsStore& store) {
    std::vector<Seen> seen;
    for (const Place& place : kPlaces) {
        seen.push_back({store.GetProfileInt(place.section, place.name, -12345),
                        store.GetProfileString(place.section, place.name, "<none>")});
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vlfuzz::Initialize();
    g_folder = vl::CSettingsStore::DefaultFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vlfuzz::Input input(data, size);
    const uint8_t choice = input.Byte();
    const std::string_view bytes = input.Rest();
    vlfuzz::EmptyFolder(g_folder);
    vl::CSettingsStore store(g_folder);
    if (!vlfuzz::WriteFile(store.FilePath(), bytes)) std::abort();

    // What the program reads at start-up.
    std::array<vl::ColorRef, 4> colors{1, 2, 3, 4};
    std::array<bool, 4> bold{};
    vl::ReadColorTable(store, "a", colors, bold);
    (void)vl::ReadFont(store, "", "a", vl::FontSetting{"Mono"});
    (void)vl::ReadSwitch(store, "a", "b", true);
    vl::CSettingsRecentList recent("a", 4);
    recent.Read(store);
    const std::vector<Seen> before = ReadAll(store);

    // One write, a value or an encoded string or a removal, at one of the places.
    const Place& target = kPlaces[choice % std::size(kPlaces)];
    const std::string value = (choice & 0x40) ? std::string("v\xff%41") : std::string("v%41");
    bool stored = false;
    if (choice & 0x80) {
        stored = store.DeleteProfileValue(target.section, target.name);
    } else {
        // In a batch, as the options classes write; a batch tells what became of its writes
        // only when it ends.
        store.BeginBatch();
        stored = store.WriteProfileString(target.section, target.name, value);
        stored = store.EndBatch() && stored;
    }
    const std::vector<Seen> after = ReadAll(store);
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
        const Place& place = kPlaces[i];
        const std::string where = std::string(place.section) + "\\" + place.name;
        if (&place == &target) {
            if (!stored) continue;
            if (choice & 0x80) {
                VLFUZZ_CHECK(after[i].text == "<none>" && after[i].number == -12345,
                             "a removed value is still there: " + where);
            } else {
                VLFUZZ_CHECK(after[i].text == value, "a written value reads otherwise: " + where);
            }
            continue;
        }
        VLFUZZ_CHECK(after[i].number == before[i].number && after[i].text == before[i].text,
                     "a write changed another value: " + where);
    }
    (void)recent.Write(store);
    return 0;
}
