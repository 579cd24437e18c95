/*
 * Keeps recent comparison requests in memory, newest first. Reading and writing the list file are
 * left to functions the caller passes in. Add copies a request with normalised paths, then either
 * puts it in front or moves an equal held request to the front. Read replaces the whole list.
 * Write hands the capacity to the writer, which does the cutting.
 */
#include "app/RecentComparisonList.h"

#include "platform/Paths.h"
#include "platform/SettingsStore.h"

#include <sys/stat.h>

#include <algorithm>

namespace vl {

namespace {

bool Exists(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0;
}

}  // namespace

CRecentComparisonList::CRecentComparisonList(std::string path, size_t capacity)
    : m_path(std::move(path)), m_capacity(capacity) {}

std::string CRecentComparisonList::DefaultPath() {
    return DataHomeFolder() + "/varnaloft/MRU.cmp";
}

void CRecentComparisonList::Add(const CCompareParams& request) {
    // Both sides are required to exist on disk. A request naming a missing file is never listed.
    if (!Exists(request.sides[0].path) || !Exists(request.sides[1].path)) return;
    // Held with full paths: the list is reopened from whatever folder the program runs in next.
    std::unique_ptr<CCompareParams> full = request.Clone();
    for (auto& side : full->sides) side.path = NormalisedPath(side.path);
    auto same = std::find_if(m_requests.begin(), m_requests.end(),
                             [&](const auto& held) { return held->IsSameRequest(*full); });
    if (same == m_requests.end()) {
        // Nothing is cut to capacity here, so the list can grow past it between writes.
        m_requests.insert(m_requests.begin(), std::move(full));
    } else if (same != m_requests.begin()) {
        // Rotating the range [begin, same+1) moves the matched entry to the front and shifts the
        // ones before it down by one. For example, A B C with C matching becomes C A B. The held
        // entry is kept, and the new copy is dropped.
        std::rotate(m_requests.begin(), same, same + 1);
    }
}

void CRecentComparisonList::Remove(size_t index) {
    // An index past the end is ignored.
    if (index < m_requests.size()) m_requests.erase(m_requests.begin() + static_cast<long>(index));
}

bool CRecentComparisonList::Read(const Reader& reader) {
    m_requests.clear();
    // The list is emptied first, so a zero capacity or a missing reader leaves it empty and
    // returns false.
    if (m_capacity == 0 || !reader) return false;
    return reader(m_path, m_requests);
}

bool CRecentComparisonList::Write(const Writer& writer) const {
    if (!writer) return false;
    return writer(m_path, m_requests, m_capacity);
}

}  // namespace vl
