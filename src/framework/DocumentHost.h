#pragma once
// What the application gives its documents: the user-interface services, the file watcher, the
// general options they follow ("LongTitle", "FileWatch"), the comparisons bar and the recent
// lists. The program's application object implements it; tests use a plain one.

#include <string>

namespace vl {

class CCompareDocument;
class CCompareParams;
class CDocumentWatcher;
class CUIServices;

class CDocumentHost {
public:
    virtual ~CDocumentHost() = default;

    virtual CUIServices& UI() = 0;
    virtual CDocumentWatcher& Watcher() = 0;

    // A name in a title is the whole path, not only its last component.
    virtual bool LongTitle() const = 0;
    // Files shown by documents are watched for changes by other programs.
    virtual bool FileWatch() const = 0;

    // The comparisons bar: a comparison announces itself when it has loaded, when its result
    // changes, and leaves when it closes.
    virtual void ComparisonLoaded(CCompareDocument&) {}
    virtual void ComparisonResultChanged(CCompareDocument&) {}
    virtual void ComparisonClosed(CCompareDocument&) {}

    // A closed comparison joins the recent comparisons (which leave out requests whose sides
    // no longer exist).
    virtual void AddToRecentComparisons(const CCompareParams&) {}
    virtual void AddToRecentComparisonFiles(const std::string&) {}
    // A file an editor opened or saved joins the recent files.
    virtual void AddToRecentFiles(const std::string&) {}
    // The Compare Files dialog with the first file given and the kind preset (a request kind:
    // 1 text, 2 binary); what it is accepted with opens as a comparison.
    virtual void CompareFiles(const std::string& /*firstPath*/, int /*requestKind*/) {}
    // Writes the request alone as a comparison file; false when the file was not saved.
    virtual bool WriteComparisonFile(const std::string& path, const CCompareParams& request) = 0;
    // The folder the program runs from, for command lines with the full path.
    virtual std::string InstallDir() const { return std::string(); }
};

}  // namespace vl
