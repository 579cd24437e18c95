#pragma once
// The base of the editor documents (text and hex): one file, its watch, its read-only flag, the
// title "Untitled" or the file's name with " *" while modified, and saving with the watch
// removed so that our own save is not reported.

#include <cstdint>
#include <string>

#include "framework/Document.h"

namespace vl {

class CEditDocument : public CDocument {
public:
    explicit CEditDocument(CDocumentHost& host);
    ~CEditDocument() override;

    // Loads the file (an empty path makes a new, empty document) and watches it.
    bool OpenDocument(const std::string& path);

    bool IsReadOnly() const { return m_readOnly; }
    virtual void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    std::string BuildTitle() const;
    void UpdateTitle() override;
    // The watch moves with the path.
    void SetPathName(const std::string& path) override;

    uint32_t WatchId() const { return m_watch; }
    void OnFileWatchChanged() override;

    // Saves to the path, or asks for one when the document has none.
    bool DoSave() override;
    // Asks for a file name through the document's kind and saves there.
    virtual bool DoSaveAs();
    void OnCloseDocument() override;

protected:
    // Loads the file; an empty path starts an empty document.
    virtual bool LoadFile(const std::string& path) = 0;
    virtual bool SaveFile(const std::string& path) = 0;
    // Saves with the watch removed meanwhile; on success the path becomes the document's and
    // the document is no longer modified.
    bool SaveTo(const std::string& path);

private:
    void Watch();
    void Unwatch();

    uint32_t m_watch = 0;
    bool m_readOnly = false;
};

}  // namespace vl
