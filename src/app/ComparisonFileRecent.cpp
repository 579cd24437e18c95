/*
 * Adapts the comparison file to the read and write functions the recent list takes. Each call
 * builds a fresh comparison file: the reader's is built from the captured defaults, and the writer
 * first makes the target's folder.
 */
#include "app/ComparisonFileRecent.h"

#include <filesystem>
#include <system_error>

#include "app/ComparisonFile.h"

namespace vl {

CRecentComparisonList::Reader RecentComparisonsReader(const CFolderCompareOptionsEx& defaults) {
    return [&defaults](const std::string& path, CRecentComparisonList::Requests& requests) {
        return CComparisonFile(defaults).Read(path, requests);
    };
}

CRecentComparisonList::Writer RecentComparisonsWriter() {
    return [](const std::string& path, const CRecentComparisonList::Requests& requests,
              size_t maxCount) {
        // The data folder of a new user does not exist yet.
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        // The error code keeps a failed folder creation from throwing, so the write is still
        // tried.
        std::error_code error;
        // A bare name such as "MRU.cmp" has an empty parent, so no folder is made.
        if (!folder.empty()) std::filesystem::create_directories(folder, error);
        return CComparisonFile().Write(path, requests, maxCount);
    };
}

}  // namespace vl
