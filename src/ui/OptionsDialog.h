#pragma once
// The Options sheet: a tree of pages (General; File Comparisons with its Colors; Text
// Comparisons; Syntax Edit with Font). OK checks the typed numbers, then stores every page into
// the application's option objects and the settings store; Cancel changes nothing.

#include <QDialog>
#include <array>
#include <functional>

#include "syntax/SyntaxColors.h"
#include "textcompare/TextCompareColors.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vl {

class CTextMethodsBox;
class CUIServices;
class CVarnaloftApp;

class COptionsDialog : public QDialog {
    Q_OBJECT
public:
    // Shown when "MaxMRU" is not a number in its range.
    static constexpr const char* kRangeMessage = "Please enter an integer between %1 and %2.";

    COptionsDialog(CVarnaloftApp& app, CUIServices& ui, QWidget* parent = nullptr);

    // Checks and stores the pages; false (after saying why) when a value is out of range.
    bool Apply();
    void accept() override;

    QLineEdit* MaxMRUEdit() const { return m_maxMRU; }
    QTreeWidget* Pages() const { return m_tree; }
    QCheckBox* MethodBox(int index) const;
    QLineEdit* PatternEdit() const;
    QCheckBox* TabbedBox() const { return m_tabbed; }

private:
    QWidget* GeneralPage();
    QWidget* ColorsPage();
    QWidget* TextPage();
    QWidget* FontPage();
    // A page of the tree, under the group when given; a group has no page of its own.
    QTreeWidgetItem* AddPage(const QString& name, QWidget* page, QTreeWidgetItem* group);
    // A row of a colour page: the name, a swatch that opens the colour picker, which hands the
    // chosen colour to store.
    void AddColorRow(QGridLayout& grid, const char* name, ColorRef initial,
                     std::function<void(ColorRef)> store);

    CVarnaloftApp& m_app;
    CUIServices& m_ui;
    QTreeWidget* m_tree;
    QStackedWidget* m_stack;
    // General
    QCheckBox* m_startPage;
    QCheckBox* m_watchFiles;
    QCheckBox* m_longTitle;
    QCheckBox* m_tabbed;
    QCheckBox* m_floatToolBar;
    QLineEdit* m_maxMRU;
    // Colors
    CTextCompareColors m_colors;
    // Text comparisons
    CTextMethodsBox* m_methods;
    QCheckBox* m_firstDifference;
    QCheckBox* m_inline;
    QCheckBox* m_mapBar;
    QCheckBox* m_mergingButtons;
    // Syntax edit
    QFontComboBox* m_font = nullptr;
    QSpinBox* m_fontSize = nullptr;
    CSyntaxColors m_syntaxColors;
};

// Shows the sheet; true when OK stored new options.
bool RunOptionsDialog(QWidget* parent, CVarnaloftApp& app, CUIServices& ui);

}  // namespace vl
