// The order of folder items by name, for sorting a folder's children and pairing the two sides.

#include <algorithm>
#include <clocale>
#include <cstring>
#include <string>
#include <string_view>

#include "folder/FolderItem.h"
#include "platform/Wildcard.h"

namespace vl {
namespace {

// The C locale collates by bytes, which folded bytes do faster and without keys.
bool CollatesByBytes() {
    const char* name = std::setlocale(LC_COLLATE, nullptr);
    if (!name) return true;
    const std::string_view locale = name;
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(FoldNameByte(c));
    return folded;
}

int CompareFoldedBytes(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char fa = FoldNameByte(a[i]), fb = FoldNameByte(b[i]);
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareBytes(std::string_view a, std::string_view b) {
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// The locale's collation key of a name with its case folded: keys compare with strcmp as the
// names compare with strcoll.
std::string CollationKey(std::string_view name) {
    const std::string folded = Folded(name);
    std::string key(folded.size() * 4 + 16, '\0');
    size_t length = std::strxfrm(key.data(), folded.c_str(), key.size());
    if (length >= key.size()) {
        key.assign(length + 1, '\0');
        length = std::strxfrm(key.data(), folded.c_str(), key.size());
    }
    key.resize(length);
    return key;
}

int FolderFirst(const CFolderItem& a, const CFolderItem& b) {
    const bool folderA = a.IsFolder(), folderB = b.IsFolder();
    if (folderA == folderB) return 0;
    return folderA ? -1 : 1;
}

}  // namespace

int CompareItemNames(const CFolderItem& a, const CFolderItem& b) {
    if (const int kinds = FolderFirst(a, b)) return kinds;
    const std::string& nameA = a.GetStoredName();
    const std::string& nameB = b.GetStoredName();
    int order = 0;
    if (CollatesByBytes()) {
        order = CompareFoldedBytes(nameA, nameB);
    } else {
        order = std::strcoll(Folded(nameA).c_str(), Folded(nameB).c_str());
        order = order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    // Names that differ only in case, or that the locale collates alike, are still two names.
    return order != 0 ? order : CompareBytes(nameA, nameB);
}

void SortItems(std::vector<CFolderItem*>& items) {
    if (CollatesByBytes()) {
        std::sort(items.begin(), items.end(), [](const CFolderItem* a, const CFolderItem* b) {
            return CompareItemNames(*a, *b) < 0;
        });
        return;
    }
    // strcoll per comparison would collate each name log n times; a key per item does it once.
    struct Keyed {
        std::string key;
        CFolderItem* item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    for (CFolderItem* item : items)
        keyed.push_back({CollationKey(item->GetStoredName()), item});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (const int kinds = FolderFirst(*a.item, *b.item)) return kinds < 0;
        if (const int order = a.key.compare(b.key)) return order < 0;
        return a.item->GetStoredName() < b.item->GetStoredName();
    });
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = keyed[i].item;
}

}  // namespace vl
