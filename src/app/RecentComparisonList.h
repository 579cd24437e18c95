#pragma once
// The recent comparisons: requests, most recent first, kept in the comparison file "MRU.cmp" in
// the user's data folder and shown on the start page.
//
// Reading and writing the file belongs to the comparison-file code; the list takes them as
// functions so that it holds only the list's own rules.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/CompareParams.h"

namespace vl {

class CRecentComparisonList {
public:
    using Requests = std::vector<std::unique_ptr<CCompareParams>>;
    // Reads every request of a comparison file; false when the file cannot be read.
    using Reader = std::function<bool(const std::string& path, Requests& requests)>;
    // Writes at most maxCount requests to a comparison file.
    using Writer =
        std::function<bool(const std::string& path, const Requests& requests, size_t maxCount)>;

    CRecentComparisonList(std::string path, size_t capacity);

    // $XDG_DATA_HOME/varnaloft/MRU.cmp (~/.local/share when XDG_DATA_HOME is not set).
    static std::string DefaultPath();

    const std::string& Path() const { return m_path; }
    size_t Capacity() const { return m_capacity; }
    const Requests& Entries() const { return m_requests; }

    // Nothing when either side's path does not exist. An equal request moves to the front;
    // otherwise a copy of the request is put first.
    void Add(const CCompareParams& request);
    void Remove(size_t index);

    [[nodiscard]] bool Read(const Reader& reader);
    // Writes the list cut to its capacity.
    [[nodiscard]] bool Write(const Writer& writer) const;

private:
    std::string m_path;
    size_t m_capacity;
    Requests m_requests;
};

}  // namespace vl
