#pragma once
// Comparison files (".cmp"): comparison requests stored as XML, so that comparisons can be
// reopened later. Written in the current format "1.0.3"; read in that format, the two before it
// and the older "Format 1.0" layout.
//
//     CComparisonFile file(app.FolderOptionsEx());
//     CComparisonFile::Requests requests;
//     if (file.Read("list.cmp", requests))
//         for (const auto& request : requests) Open(*request);
//     file.Write("copy.cmp", requests);

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/CompareParams.h"

namespace vl {

class CFolderCompareOptionsEx;

class CComparisonFile {
public:
    using Requests = std::vector<std::unique_ptr<CCompareParams>>;
    static constexpr size_t kAll = static_cast<size_t>(-1);

    // New folder requests start with the built-in folder options.
    CComparisonFile();
    // New folder requests start with the options the program's defaults give them.
    explicit CComparisonFile(const CFolderCompareOptionsEx& defaults);

    // Appends one request per stored comparison, in file order. False, with nothing appended,
    // when the file cannot be read or parsed or its root or version is not known; true also for
    // a file that holds no comparison. A comparison of an unknown type is skipped. A value holding
    // a NUL character ("&#0;"), which no path can hold, is refused rather than cut short: its
    // comparison is left out (the whole file when the root holds it), with one line for each in
    // refused when given.
    [[nodiscard]] bool Read(const std::string& path, Requests& requests,
                            std::vector<std::string>* refused = nullptr) const;
    // Writes the first maxCount requests of the list (all with kAll), skipping empty entries,
    // and replaces the file only once the new one is complete. False when it was not saved.
    [[nodiscard]] bool Write(const std::string& path, const Requests& requests,
                             size_t maxCount = kAll) const;

    // The document text Write would store.
    static std::string Format(const Requests& requests, size_t maxCount = kAll);

private:
    uint32_t m_newFolderOptions;
};

}  // namespace vl
