#pragma once
// The methods page of a text comparison, shared by the Options (the defaults of new comparisons)
// and a comparison's properties: one check box per method, greyed out while a wider method
// already covers it, and the pattern box with the recent patterns, usable only while its method
// is checked.
//
//     auto* page = new CTextMethodsBox(request.options, request.pattern, options.recentRegExp);
//     ... on OK ...
//     const TextMethodsChoice choice = page->Accept(request.pattern, &options.recentRegExp);

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "textcompare/TextMethods.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vl {

class CSettingsRecentList;

class CTextMethodsBox : public QWidget {
    Q_OBJECT
public:
    CTextMethodsBox(uint32_t methods, const std::string& pattern,
                    const CSettingsRecentList& recentPatterns, QWidget* parent = nullptr);

    TextMethodChecks Checks() const;
    // The word and pattern the page gives; a pattern stored joins the recent ones.
    TextMethodsChoice Accept(const std::string& previousPattern,
                             CSettingsRecentList* recentPatterns) const;

    // The boxes in the order of TextMethodChecks.
    QCheckBox* MethodBox(int index) const { return m_boxes[index]; }
    QComboBox* PatternBox() const { return m_pattern; }
    QLineEdit* PatternEdit() const;

private:
    void UpdateEnabled();

    std::array<QCheckBox*, 10> m_boxes{};
    QComboBox* m_pattern;
};

}  // namespace vl
