/*
 * Builds the Options dialog as a tree of page names beside a stack of pages; each tree item holds
 * its page's stack index in Qt::UserRole. Each page's widgets start from the application's current
 * options, and colour edits go into working copies (m_colors, m_syntaxColors). Nothing reaches the
 * application before OK: accept runs Apply, which checks the recent-count field, copies the
 * widgets into the option objects, the editor and the settings store, and only then closes. Cancel
 * leaves the copies unused.
 */
#include "ui/OptionsDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/GeneralOptions.h"
#include "app/VarnaloftApp.h"
#include "framework/UIServices.h"
#include "syntax/SyntaxParser.h"
#include "ui/QtText.h"
#include "ui/TextMethodsBox.h"

namespace vl {

namespace {

// Labels in colour index order, so entry i names the colour passed to m_colors as index i; & marks
// the keyboard mnemonic.
constexpr const char* kColorNames[CTextCompareColors::kColorCount] = {
    "&Identical", "&Different", "&Trivial", "I&nserted", "&Removed",
    "Inline difference &background", "Inline difference te&xt"};

// The colours the syntax parsers write, by their index in the editor's table.
constexpr std::pair<int, const char*> kSyntaxColorNames[] = {
    {kColourBackground, "Back&ground"}, {kColourNormal, "&Normal text"},
    {kColourKeyword, "&Keywords"},      {kColourKeyword2, "Keywords &2"},
    {kColourKeyword3, "Keywords &3"},   {kColourFunction, "Func&tions"},
    {kColourComment, "&Comments"},      {kColourNumber, "Nu&mbers"},
    {kColourOperator, "&Operators"},    {kColourString, "&Strings"},
    {kColourPreprocessor, "&Preprocessor"}};

QColor ToQColor(ColorRef color) {
    // Red sits in the low byte, then green, then blue: 0x00204080 gives red 0x80, green 0x40, blue
    // 0x20.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

ColorRef FromQColor(const QColor& color) {
    return MakeColor(color.red(), color.green(), color.blue());
}

QCheckBox* Box(const char* text, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setChecked(checked);
    return box;
}

}  // namespace

COptionsDialog::COptionsDialog(CVarnaloftApp& app, CUIServices& ui, QWidget* parent)
    : QDialog(parent), m_app(app), m_ui(ui), m_tree(new QTreeWidget(this)),
      m_stack(new QStackedWidget(this)) {
    setWindowTitle(QStringLiteral("Options"));
    // The working copy of the comparison colours; the Colors page edits it and only Apply saves
    // it.
    m_colors.LoadColors(app.Settings());
    m_tree->setHeaderHidden(true);
    m_tree->setMaximumWidth(200);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addWidget(m_stack, 1);
    AddPage(QStringLiteral("General"), GeneralPage(), nullptr);
    // A group shows the page of its first member.
    QTreeWidgetItem* files = AddPage(QStringLiteral("File Comparisons"), nullptr, nullptr);
    AddPage(QStringLiteral("Colors"), ColorsPage(), files);
    AddPage(QStringLiteral("Text Comparisons"), TextPage(), nullptr);
    QTreeWidgetItem* syntax = AddPage(QStringLiteral("Syntax Edit"), nullptr, nullptr);
    AddPage(QStringLiteral("Font and Colors"), FontPage(), syntax);
    m_tree->expandAll();
    // Connected before the first item is made current below, so that selection already switches
    // the stack. An item with no stored index reads as 0, the General page.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) m_stack->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    });
    m_tree->setCurrentItem(m_tree->topLevelItem(0));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 420);
}

QTreeWidgetItem* COptionsDialog::AddPage(const QString& name, QWidget* page,
                                         QTreeWidgetItem* group) {
    auto* item = group ? new QTreeWidgetItem(group, {name}) : new QTreeWidgetItem(m_tree, {name});
    if (!page) return item;
    const int index = m_stack->addWidget(page);
    item->setData(0, Qt::UserRole, index);
    // Only the first page added under a group sets the group's index; later members leave it
    // alone.
    if (group && !group->data(0, Qt::UserRole).isValid()) group->setData(0, Qt::UserRole, index);
    return item;
}

QWidget* COptionsDialog::GeneralPage() {
    const CGeneralOptions& options = m_app.GeneralOptions();
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_startPage = Box("Show the &start page when the program starts", options.showStartPage, page);
    m_watchFiles = Box("&Watch open files for changes by other programs", options.watchFiles, page);
    m_longTitle = Box("Show whole &paths in window titles", options.longTitle, page);
    m_tabbed = Box("Show documents as &tabs", options.tabbedDocuments, page);
    m_floatToolBar = Box("Let the tool bar &float", options.floatToolBar, page);
    for (QWidget* box : {m_startPage, m_watchFiles, m_longTitle, m_tabbed, m_floatToolBar})
        layout->addWidget(box);
    auto* form = new QFormLayout;
    // A plain text field, so Apply must check that it holds a whole number in range.
    m_maxMRU = new QLineEdit(QString::number(options.maxMRU), page);
    m_maxMRU->setMaximumWidth(80);
    form->addRow(QStringLiteral("&Recent comparisons kept:"), m_maxMRU);
    layout->addLayout(form);
    layout->addStretch(1);
    return page;
}

void COptionsDialog::AddColorRow(QGridLayout& grid, const char* name, ColorRef initial,
                                 std::function<void(ColorRef)> store) {
    // The new row goes below those already in the grid, and the label's mnemonic moves focus to
    // the button.
    const int row = grid.rowCount();
    auto* label = new QLabel(QString::fromUtf8(name), grid.parentWidget());
    auto* button = new QPushButton(grid.parentWidget());
    button->setMinimumWidth(96);
    label->setBuddy(button);
    grid.addWidget(label, row, 0);
    grid.addWidget(button, row, 1);
    const auto show = [button](ColorRef color) {
        button->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid palette(mid);"
                                             " min-height: 18px;").arg(ToQColor(color).name()));
        // The shown colour is kept in a dynamic property, so the next click opens the colour
        // dialog at the last choice, not the initial one.
        button->setProperty("color", color);
    };
    show(initial);
    connect(button, &QPushButton::clicked, this, [this, button, show, store = std::move(store)] {
        const QColor chosen = QColorDialog::getColor(
            ToQColor(button->property("color").toUInt()), this, QStringLiteral("Color"),
            QColorDialog::DontUseNativeDialog);
        // Cancelling the colour dialog returns an invalid colour and changes nothing.
        if (!chosen.isValid()) return;
        show(FromQColor(chosen));
        // store writes into a dialog-held working copy, not into the application.
        store(FromQColor(chosen));
    });
}

QWidget* COptionsDialog::ColorsPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    for (int index = 0; index < CTextCompareColors::kColorCount; ++index) {
        AddColorRow(*grid, kColorNames[index], m_colors.Color(index),
                    [this, index](ColorRef color) { m_colors.SetColor(index, color); });
    }
    // An empty stretching row under the last colour keeps the rows packed at the top; stretching
    // column 2 keeps the buttons from widening.
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget* COptionsDialog::TextPage() {
    const CTextCompareOptions& options = m_app.TextOptions();
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_methods = new CTextMethodsBox(options.defaultMethods, options.defaultRegExp,
                                    options.recentRegExp, page);
    layout->addWidget(m_methods);
    m_firstDifference = Box("&Go to the first difference when a comparison opens",
                            options.goToFirstDifference, page);
    // Only a stored 2 shows checked; Apply writes back 2 or 0, so another stored value such as 1
    // becomes 0 after OK.
    m_inline = Box("&Highlight inline differences", options.lineDetails == 2, page);
    m_mapBar = Box("Show the &map bar", options.mapBar, page);
    m_mergingButtons = Box("Show the merging b&uttons", options.mergingButtons, page);
    for (QWidget* box : {m_firstDifference, m_inline, m_mapBar, m_mergingButtons})
        layout->addWidget(box);
    layout->addStretch(1);
    return page;
}

QCheckBox* COptionsDialog::MethodBox(int index) const {
    return m_methods->MethodBox(index);
}

QLineEdit* COptionsDialog::PatternEdit() const {
    return m_methods->PatternEdit();
}

QWidget* COptionsDialog::FontPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    // Without an editor the face and size start from the defaults, and the colour grid below is
    // not built.
    const FontSetting font = m_app.Editor() ? m_app.Editor()->ScreenFont()
                                            : CSyntaxEditFonts::DefaultScreenFont();
    auto* face = new QFontComboBox(page);
    face->setFontFilters(QFontComboBox::MonospacedFonts);
    face->setCurrentFont(QFont(ToQ(font.face)));
    auto* size = new QSpinBox(page);
    size->setRange(6, 72);
    size->setSuffix(QStringLiteral(" px"));
    size->setValue(font.height);
    form->addRow(QStringLiteral("&Font:"), face);
    form->addRow(QStringLiteral("S&ize:"), size);
    m_font = face;
    m_fontSize = size;
    if (m_app.Editor()) {
        // A working copy of the editor's syntax colours, copied back by Apply.
        m_syntaxColors = *m_app.Editor();
        auto* grid = new QGridLayout;
        for (const auto& [index, name] : kSyntaxColorNames) {
            AddColorRow(*grid, name, m_syntaxColors.Color(index),
                        [this, index = index](ColorRef color) { m_syntaxColors.SetColor(index, color); });
            auto* bold = new QCheckBox(QStringLiteral("Bold"), page);
            bold->setChecked(m_syntaxColors.Bold(index));
            connect(bold, &QCheckBox::toggled, this,
                    [this, index = index](bool on) { m_syntaxColors.SetBold(index, on); });
            // rowCount() - 1 is the row AddColorRow just added, so Bold sits beside its colour.
            grid->addWidget(bold, grid->rowCount() - 1, 2);
        }
        grid->setColumnStretch(3, 1);
        form->addRow(grid);
    }
    return page;
}

bool COptionsDialog::Apply() {
    bool isNumber = false;
    const int maxMRU = m_maxMRU->text().trimmed().toInt(&isNumber);
    // Checked before anything is written, so a rejected value leaves every option unchanged. " 12
    // " passes after trimming. "abc", -1 or a value above kMaxMRULimit shows the range message,
    // returns to the General page and selects the field.
    if (!isNumber || maxMRU < 0 || maxMRU > CGeneralOptions::kMaxMRULimit) {
        const QString text = QString::fromLatin1(kRangeMessage).arg(0).arg(CGeneralOptions::kMaxMRULimit);
        m_ui.MessageBox(FromQ(text), kOk, kIconWarning);
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
        m_maxMRU->setFocus();
        m_maxMRU->selectAll();
        return false;
    }
    CGeneralOptions& general = m_app.GeneralOptions();
    general.showStartPage = m_startPage->isChecked();
    general.watchFiles = m_watchFiles->isChecked();
    general.longTitle = m_longTitle->isChecked();
    general.tabbedDocuments = m_tabbed->isChecked();
    general.floatToolBar = m_floatToolBar->isChecked();
    general.maxMRU = maxMRU;

    CTextCompareOptions& text = m_app.TextOptions();
    const TextMethodsChoice choice = m_methods->Accept(text.defaultRegExp, &text.recentRegExp);
    text.defaultMethods = choice.methods;
    text.defaultRegExp = choice.pattern;
    text.goToFirstDifference = m_firstDifference->isChecked();
    text.lineDetails = m_inline->isChecked() ? 2 : 0;
    text.mapBar = m_mapBar->isChecked();
    text.mergingButtons = m_mergingButtons->isChecked();

    CSettingsStore& store = m_app.Settings();
    m_colors.SaveColors(store);
    if (CSyntaxEditor* editor = m_app.Editor()) {
        // Starts from the editor's current font, so fields other than face and height keep their
        // values.
        FontSetting font = editor->ScreenFont();
        font.face = FromQ(m_font->currentFont().family());
        font.height = m_fontSize->value();
        editor->SetScreenFont(font);
        // Assigns through the CSyntaxColors base, replacing the editor's colours and bold flags
        // with the edited copy.
        static_cast<CSyntaxColors&>(*editor) = m_syntaxColors;
    }
    // The options are written now, so that a second program started meanwhile sees them.
    general.Save(store);
    text.Save(store);
    return true;
}

void COptionsDialog::accept() {
    // When Apply refuses, the dialog stays open with the rejected field selected.
    if (Apply()) QDialog::accept();
}

// True only when OK was pressed and Apply succeeded, since accept closes the dialog only in that
// case.
bool RunOptionsDialog(QWidget* parent, CVarnaloftApp& app, CUIServices& ui) {
    COptionsDialog dialog(app, ui, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace vl
