#pragma once
// One text file open in the text editor: an editable line buffer loaded in the file's encoding
// and line endings, saved back through a temporary file with the watch removed meanwhile, and
// the editor's commands (read-only, line endings, character encoding, the whitespace and line
// ending display switches, Save As with the syntax filters and an encoding choice). The views
// attach to the buffer for its changes and to the document for the rest.
//
//     auto document = std::make_unique<CTextEditDoc>(host, editOptions, &manager);
//     document->OpenDocument(path);       // sniffs the encoding and loads
//     document->Buffer().InsertTextAt(view, {0, 0}, "x", nullptr, 1, true);
//     document->DoSave();                 // title loses its " *"

#include <memory>
#include <string>

#include "framework/View.h"
#include "text/EditDoc.h"
#include "text/SyntaxEditContextEx.h"

namespace vl {

class CSyntaxEditOptions;
class CDocManagerEx;

// Hints of OnUpdate that the text editor's views act on.
enum TextEditHint : int {
    // The document holds a new buffer (after a reload): views read Buffer() again. They are
    // subscribed to it already.
    kHintBufferReplaced = kHintFirstOwn + 0x40,
    // Show Whitespace or Show Line Endings changed.
    kHintDisplaySwitches,
};

class CTextEditDoc : public CEditDoc {
public:
    // The buffer, which also tells its document when its modified state changes.
    class CTextEditContext : public CSyntaxEditContextEx {
    public:
        CTextEditContext(CTextEditDoc& document, bool trackChanges);
        void MarkModified(bool modified) override;
        // The views subscribed to the other buffer are subscribed to this one instead.
        void TakeViewsFrom(CTextEditContext& other);

    private:
        CTextEditDoc& m_document;
    };

    CTextEditDoc(CDocumentHost& host, CSyntaxEditOptions& options, CDocManagerEx* manager);
    ~CTextEditDoc() override;

    CTextEditContext& Buffer() { return *m_buffer; }
    const CTextEditContext& Buffer() const { return *m_buffer; }
    bool IsModified() const override;
    void SetReadOnly(bool readOnly) override;

    bool ShowWhitespace() const { return m_showWhitespace; }
    bool ShowLineEndings() const { return m_showLineEndings; }
    // Applies to every view and becomes the default of new documents.
    void SetShowWhitespace(bool show);
    void SetShowLineEndings(bool show);

    // The line-ending choice; true when any ending changed.
    bool ChooseLineEndings();
    // The encoding choice, applied to the encoding the buffer is saved in; true when it changed.
    bool ChooseEncoding();
    // The save dialog with the syntax filters and the encodings; the chosen encoding is the one
    // the file is written in.
    bool DoSaveAs() override;

    // The file-type filter of the dialogs, and the entry of the buffer's current syntax.
    static std::string FileFilter();
    int SyntaxFilterIndex() const;

protected:
    bool LoadFile(const std::string& path) override;
    bool SaveFile(const std::string& path) override;
    bool ReloadFile() override;
    int CompareKind() const override { return 1; }

private:
    // Loads the file into the buffer; false with the reason when it is not text that can be
    // edited. `lost` tells that characters were read as "?".
    bool LoadInto(CTextEditContext& buffer, const std::string& path, bool* lost,
                  std::string* reason) const;
    // A buffer with characters read as "?" is made read-only, and the user told why.
    void GuardLostCharacters(const std::string& path, bool lost);
    void OnBufferModified(const CTextEditContext& buffer);
    void RegisterCommands();

    CSyntaxEditOptions& m_options;
    std::unique_ptr<CTextEditContext> m_buffer;
    bool m_showWhitespace;
    bool m_showLineEndings;
};

// Registers the text editor kind, whose documents follow (and store their display defaults
// in) the editor's settings.
void RegisterTextEditKind(CDocManagerEx& manager, CDocumentHost& host,
                          CSyntaxEditOptions& options);

}  // namespace vl
