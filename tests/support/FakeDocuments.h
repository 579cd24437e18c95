#pragma once
// A document host over the fake user-interface services, and stand-in comparison and editor
// documents, so that tests can drive the document kinds, the opening operations and the file
// watch before (and apart from) the real documents.
//
//     vltest::FakeDocumentHost host;
//     vl::CDocManagerEx manager(host, vltest::DetectByContent);
//     vltest::RegisterStandInKinds(manager, host);
//     auto* document = manager.OpenComparison(request);

#include <memory>
#include <string>
#include <vector>

#include "framework/CompareDocument.h"
#include "framework/DocManagerEx.h"
#include "framework/DocumentHost.h"
#include "framework/DocumentWatcher.h"
#include "framework/EditDocument.h"
#include "platform/FileWatcher.h"
#include "support/FakeUIServices.h"

namespace vltest {

// A request of any kind with one option word, for tests below the subsystems that own the real
// ones.
class StandInRequest : public vl::CCompareParams {
public:
    explicit StandInRequest(int32_t requestKind = kText, const std::string& left = "",
                            const std::string& right = "", uint32_t words = 0);

    std::unique_ptr<vl::CCompareParams> Clone() const override;

    uint32_t options;

protected:
    bool SameOptions(const vl::CCompareParams& other) const override;
    void AppendKindOptions(std::string& line, bool abbreviated) const override;
};

// How the stand-in documents behave.
struct StandInFlags {
    bool loadsSucceed = true;   // documents load
    bool writesSucceed = true;  // sides and files are written
};

class FakeDocumentHost : public vl::CDocumentHost {
public:
    FakeDocumentHost() : watcher(fileWatcher, ui) {}

    vl::CUIServices& UI() override { return ui; }
    vl::CDocumentWatcher& Watcher() override { return watcher; }
    bool LongTitle() const override { return longTitle; }
    bool FileWatch() const override { return fileWatch; }
    void ComparisonLoaded(vl::CCompareDocument& document) override;
    void ComparisonResultChanged(vl::CCompareDocument& document) override;
    void ComparisonClosed(vl::CCompareDocument& document) override;
    void AddToRecentComparisons(const vl::CCompareParams& request) override;
    void AddToRecentComparisonFiles(const std::string& path) override;
    void AddToRecentFiles(const std::string& path) override { recentFiles.push_back(path); }
    void CompareFiles(const std::string& firstPath, int requestKind) override {
        compareFiles.emplace_back(firstPath, requestKind);
    }
    bool WriteComparisonFile(const std::string& path, const vl::CCompareParams& request) override;
    std::string InstallDir() const override { return "/opt/varnaloft"; }

    FakeUIServices ui;
    vl::CFileWatcher fileWatcher;  // a watcher of the test's own, not the process's
    vl::CDocumentWatcher watcher;
    bool longTitle = false;
    bool fileWatch = true;
    bool writesSucceed = true;  // comparison files are written
    StandInFlags flags;

    // "loaded <title>", "result <n>", "closed <title>" in the order they came.
    std::vector<std::string> bar;
    std::vector<std::unique_ptr<vl::CCompareParams>> recentComparisons;
    std::vector<std::string> recentComparisonFiles;
    std::vector<std::string> recentFiles;
    std::vector<std::pair<std::string, int>> compareFiles;  // first path, kind
    std::vector<std::string> writtenComparisonFiles;
};

// A comparison document whose sides are modified and saved by the test.
class StandInCompareDoc : public vl::CCompareDocument {
public:
    StandInCompareDoc(vl::CDocumentHost& host, const StandInFlags& flags)
        : CCompareDocument(host), m_flags(flags) {}

    bool IsSideModified(int side) const override { return modified[side]; }
    void SetSideModified(int side, bool value);
    void Reload() override { ++reloads; }
    using CCompareDocument::MutableRequest;

    bool modified[2] = {false, false};
    // Written to a side's file when it is saved (with its watch removed).
    std::string sideContent[2];
    std::vector<int> savedSides;
    int reloads = 0;

protected:
    bool LoadComparison() override { return m_flags.loadsSucceed; }
    bool SaveSide(int side) override;

private:
    const StandInFlags& m_flags;
};

// An editor document holding its file's bytes.
class StandInEditDoc : public vl::CEditDocument {
public:
    StandInEditDoc(vl::CDocumentHost& host, const StandInFlags& flags)
        : CEditDocument(host), m_flags(flags) {}

    void Reload() override { ++reloads; }

    std::string content;
    int reloads = 0;

protected:
    bool LoadFile(const std::string& path) override;
    bool SaveFile(const std::string& path) override;

private:
    const StandInFlags& m_flags;
};

// 1 when the file holds no zero byte, 2 when it does, -1 when it cannot be read.
int DetectByContent(const std::string& path);
// Registers stand-ins for the text, binary and folder comparisons and both editors.
void RegisterStandInKinds(vl::CDocManagerEx& manager, vl::CDocumentHost& host,
                          const StandInFlags& flags);
inline void RegisterStandInKinds(vl::CDocManagerEx& manager, FakeDocumentHost& host) {
    RegisterStandInKinds(manager, host, host.flags);
}

}  // namespace vltest
