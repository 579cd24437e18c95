/*
 * Builds the comparison's property sheet from the document's current request and applies it on OK.
 * The constructor fills three tabs from the document: the paths with their recent lists, each
 * side's encoding, and the methods with the pattern. accept runs Apply. Apply checks the changed
 * paths, asks about unsaved edits, and hands both paths and the methods to the document in one
 * ApplyProperties call. It then sets only those encodings the user moved away from the choice
 * shown at the start, which the encodings page records while it builds.
 */
#include "ui/TextComparePropertiesDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "framework/UIServices.h"
#include "platform/FileStatus.h"
#include "text/SyntaxEditChoices.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareMessages.h"
#include "textcompare/TextCompareOptions.h"
#include "ui/FilePathRow.h"
#include "ui/QtText.h"
#include "ui/TextMethodsBox.h"

namespace vl {

namespace {

// Indexed by side, 0 for left and 1 for right, like every side loop in this file; the ampersand
// marks each label's mnemonic letter.
constexpr const char* kSideLabels[2] = {"&Left file:", "&Right file:"};

// A path the comparison can load: none (a new, empty side) or an existing file that is not a
// folder.
bool LoadablePath(const std::string& path) {
    if (path.empty()) return true;
    FileStatus status;
    // A path whose status cannot be read fails as well, so both a missing file and a folder are
    // refused.
    return GetFileStatus(path, status) && !status.IsDirectory();
}

}  // namespace

// EncodingsPage, run in the body, needs m_codePages filled; members initialise in declaration
// order, which puts m_codePages ahead of m_pages.
CTextComparePropertiesDialog::CTextComparePropertiesDialog(CTextCompareDoc& document,
                                                           CTextCompareOptions& options,
                                                           CUIServices& ui, QWidget* parent)
    : QDialog(parent),
      m_document(document),
      m_options(options),
      m_ui(ui),
      m_codePages(ListCodePages()),
      m_pages(new QTabWidget(this)) {
    setWindowTitle(QStringLiteral("Comparison Properties"));
    const CTextCompareParams& request = document.TextRequest();
    m_pages->addTab(PathsPage(), QStringLiteral("Paths"));
    m_pages->addTab(EncodingsPage(), QStringLiteral("Encodings"));
    // Starts from the document's current options and pattern; Apply later hands the options'
    // recent expressions list to Accept.
    m_methods = new CTextMethodsBox(request.options, request.pattern, options.recentRegExp, this);
    auto* methodsPage = new QWidget(this);
    auto* methodsLayout = new QVBoxLayout(methodsPage);
    methodsLayout->addWidget(m_methods);
    methodsLayout->addStretch(1);
    m_pages->addTab(methodsPage, QStringLiteral("Methods"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QWidget* CTextComparePropertiesDialog::PathsPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    for (int side = 0; side < 2; ++side) {
        // Each row gets that side's recent files, and its text starts as the path the document
        // compared. An untouched row therefore equals the request, and Apply sees no change for
        // it.
        m_paths[side] = AddFilePathRow(*grid, side, m_options.recentFiles[side], m_ui, page);
        m_paths[side]->setEditText(ToQ(m_document.TextRequest().sides[side].path));
    }
    // Column 1 takes the spare width, and row 2, the one after the two side rows, takes the spare
    // height.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* CTextComparePropertiesDialog::EncodingsPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    const std::vector<std::string> names = EncodingChoiceNames(m_codePages);
    for (int side = 0; side < 2; ++side) {
        const CTextCompareDoc::CTextCompareObjectEx& object = m_document.SideObject(side);
        m_encodings[side] = new QComboBox(page);
        for (const std::string& name : names)
            m_encodings[side]->addItem(ToQ(name));
        // Kept so that Apply writes an encoding only when the user picked an entry other than this
        // one.
        m_shownEncoding[side] =
            EncodingChoiceIndex(object.GetEncodingKind(), object.GetCodePage(), m_codePages);
        m_encodings[side]->setCurrentIndex(m_shownEncoding[side]);
        form->addRow(QString::fromLatin1(kSideLabels[side]), m_encodings[side]);
    }
    auto* note = new QLabel(
        QStringLiteral("A side is written in its encoding when it is next saved."), page);
    // Disabled so it draws greyed, as a note rather than a field.
    note->setEnabled(false);
    form->addRow(note);
    return page;
}

std::string CTextComparePropertiesDialog::TypedPath(int side) const {
    // Trimmed so that spaces around a typed path don't count as a change against the request.
    return FromQ(m_paths[side]->currentText().trimmed());
}

bool CTextComparePropertiesDialog::Apply() {
    const CTextCompareParams& request = m_document.TextRequest();
    const std::string paths[2] = {TypedPath(0), TypedPath(1)};
    bool pathsChanged = false;
    for (int side = 0; side < 2; ++side) {
        // Unchanged sides are not checked, so a side whose file has since vanished doesn't block
        // other changes.
        if (paths[side] == request.sides[side].path) continue;
        pathsChanged = true;
        if (LoadablePath(paths[side])) continue;
        // The Paths page comes forward with the failing row focused, so the message below is seen
        // next to its path. The first failing side ends Apply, and the sheet stays open.
        m_pages->setCurrentIndex(kPathsPage);
        m_paths[side]->setFocus();
        m_ui.MessageBox(FromQ(QString::fromUtf8(kFileNotFoundMessage).arg(ToQ(paths[side]))), kOk,
                        kIconError);
        return false;
    }
    // New paths reload both sides: edits not yet saved are asked about first, as on closing.
    if (pathsChanged && !m_document.SaveModified()) return false;
    // Reached only after the path checks and the save question pass, so nothing goes to Accept
    // while the sheet stays open.
    const TextMethodsChoice methods = m_methods->Accept(request.pattern, &m_options.recentRegExp);
    m_document.ApplyProperties(paths[0], paths[1], methods.methods, methods.pattern);
    // After a reload, so that the encoding chosen is the one the new file is saved in.
    for (int side = 0; side < 2; ++side) {
        // -1 means the box has no current entry; that and an untouched choice both leave the
        // side's encoding alone.
        const int chosen = m_encodings[side]->currentIndex();
        if (chosen >= 0 && chosen != m_shownEncoding[side])
            m_document.SetSideEncoding(side, EncodingChoiceAt(chosen, m_codePages));
    }
    return true;
}

void CTextComparePropertiesDialog::accept() {
    // The sheet closes only when Apply succeeds; otherwise it stays open for correction.
    if (Apply()) QDialog::accept();
}

bool ShowTextComparePropertiesDialog(QWidget* parent, CTextCompareDoc& document,
                                     CTextCompareOptions& options, CUIServices& ui,
                                     CTextComparePropertiesDialog::Page page) {
    CTextComparePropertiesDialog dialog(document, options, ui, parent);
    // Page values match the tab order set in the constructor: Paths 0, Encodings 1, Methods 2.
    dialog.Pages()->setCurrentIndex(page);
    // Accepted only when accept closed the sheet, which needs Apply to succeed.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace vl
