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

int Sign(int order) {
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

CItemNameOrder::CItemNameOrder() : m_byBytes(CollatesByBytes()) {
    // The locale is asked once for every byte, not once per byte of every comparison.
    for (int c = 0; c < 256; ++c)
        m_fold[c] = FoldNameByte(static_cast<char>(c));
}

CItemNameOrder::Key CItemNameOrder::KeyOf(const CFolderItem& item, uint32_t index) const {
    Key key{{}, &item.GetStoredName(), index, item.IsFolder()};
    const std::string& name = *key.name;
    key.folded.resize(name.size());
    for (size_t i = 0; i < name.size(); ++i)
        key.folded[i] = static_cast<char>(m_fold[static_cast<unsigned char>(name[i])]);
    if (!m_byBytes) {
        // The locale's collation key: keys compare with memcmp as the names compare with strcoll.
        std::string collated(key.folded.size() * 4 + 16, '\0');
        size_t length = std::strxfrm(collated.data(), key.folded.c_str(), collated.size());
        if (length >= collated.size()) {
            collated.assign(length + 1, '\0');
            length = std::strxfrm(collated.data(), key.folded.c_str(), collated.size());
        }
        collated.resize(length);
        key.folded = std::move(collated);
    }
    return key;
}

int CItemNameOrder::Compare(const Key& a, const Key& b) {
    if (a.folder != b.folder) return a.folder ? -1 : 1;
    if (const int order = a.folded.compare(b.folded)) return Sign(order);
    // Names that differ only in case, or that the locale collates alike, are still two names.
    return Sign(a.name->compare(*b.name));
}

int CItemNameOrder::Compare(const CFolderItem& a, const CFolderItem& b) const {
    return Compare(KeyOf(a, 0), KeyOf(b, 0));
}

std::vector<CItemNameOrder::Key> CItemNameOrder::SortedKeys(
    const std::vector<const CFolderItem*>& items) const {
    std::vector<Key> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keys.push_back(KeyOf(*items[i], static_cast<uint32_t>(i)));
    std::sort(keys.begin(), keys.end(),
              [](const Key& a, const Key& b) { return Compare(a, b) < 0; });
    return keys;
}

int CompareItemNames(const CFolderItem& a, const CFolderItem& b) {
    return CItemNameOrder().Compare(a, b);
}

}  // namespace vl
