/*
 * Builds the start page widget: a heading, a row of buttons that hand their command id to the Run
 * callback, and a list of recent comparisons. Each list item stores its position in the vector
 * last given to SetEntries, and activating the item hands that position to the Open callback.
 * SetEntries clears and refills the list on every call. CStartPageView connects Open to the
 * document's OpenEntry and rebuilds the list from the document's Entries on each OnUpdate.
 */
#include "ui/StartPage.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/StartPageDoc.h"
#include "framework/CommandIds.h"
#include "framework/CompareParams.h"
#include "ui/Icons.h"
#include "ui/QtText.h"

namespace vl {

namespace {

// Item data role for the entry's index; the placeholder item has no value in this role, which is
// how activate tells it apart from a real entry.
constexpr int kIndexRole = Qt::UserRole + 1;

// Falls back to the whole path when the file name is empty, as for "/a/b/", whose fileName() is ""
// and whose filePath() is "/a/b/".
QString SideName(const CompareSide& side) {
    if (side.path.empty()) return QStringLiteral("(empty)");
    const QFileInfo info(ToQ(side.path));
    return info.fileName().isEmpty() ? info.filePath() : info.fileName();
}

QString Folder(const CompareSide& side) {
    const QString folder = QFileInfo(ToQ(side.path)).absolutePath();
    // An empty side gives an empty folder, so its half of the second line stays blank.
    return side.path.empty() ? QString() : folder;
}

// The names first, where the eye looks; the folders below them, once when both share one.
QString EntryText(const CCompareParams& request) {
    const QString arrow = QStringLiteral("  \u2194  ");
    const QString names = SideName(request.sides[0]) + arrow + SideName(request.sides[1]);
    const QString left = Folder(request.sides[0]), right = Folder(request.sides[1]);
    // Both sides in "/src" give the second line "/src"; "/a" and "/b" give "/a  ↔  /b".
    return names + '\n' + (left == right ? left : left + arrow + right);
}

}  // namespace

CStartPage::CStartPage(Open open, Run run, QWidget* parent)
    : QWidget(parent), m_list(new QListWidget(this)), m_open(std::move(open)) {
    setWindowTitle(QStringLiteral("Start Page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    auto* heading = new QLabel(QStringLiteral("<h2>Varnaloft</h2>"), this);
    layout->addWidget(heading);

    auto* buttons = new QHBoxLayout;
    // Each pair is a command id and its label; '&' marks the mnemonic letter.
    const std::pair<int, const char*> starts[] = {
        {kCommandCompareFiles, "Compare &Files..."},
        {kCommandCompareFolders, "Compare F&olders..."},
        {kCommandOpenComparison, "Open &Comparison..."},
        {kCommandOpenFile, "Open File..."},
    };
    for (const auto& [id, text] : starts) {
        auto* button = new QPushButton(CommandIcon(id), QString::fromLatin1(text), this);
        // The init-capture copies the binding because a structured binding cannot be captured
        // directly; run is copied into each button's lambda and not kept in a member.
        connect(button, &QPushButton::clicked, this, [run, id = id] { run(id); });
        buttons->addWidget(button);
    }
    // The stretch keeps the buttons packed to the left.
    buttons->addStretch(1);
    layout->addLayout(buttons);

    layout->addSpacing(12);
    auto* recent = new QLabel(QStringLiteral("<b>&Recent comparisons</b>"), this);
    // The label's Alt+R mnemonic moves focus to the list.
    recent->setBuddy(m_list);
    layout->addWidget(recent);
    m_list->setIconSize(QSize(24, 24));
    m_list->setWordWrap(false);
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->setUniformItemSizes(true);
    layout->addWidget(m_list, 1);

    const auto activate = [this](QListWidgetItem* item) {
        // Ignores a null item, a missing Open callback and the placeholder item.
        if (item && m_open && item->data(kIndexRole).isValid())
            m_open(item->data(kIndexRole).toULongLong());
    };
    // One click or Enter reopens: the list is a list of links, not of things to select.
    connect(m_list, &QListWidget::itemClicked, this, activate);
    connect(m_list, &QListWidget::itemActivated, this, activate);
}

void CStartPage::SetEntries(const std::vector<std::unique_ptr<CCompareParams>>& entries) {
    m_list->clear();
    for (size_t index = 0; index < entries.size(); ++index) {
        const CCompareParams& request = *entries[index];
        auto* item = new QListWidgetItem(KindIcon(request.kind), EntryText(request), m_list);
        // Stored as qulonglong so that toULongLong reads back the same size_t index.
        item->setData(kIndexRole, static_cast<qulonglong>(index));
        item->setToolTip(KindName(request.kind));
    }
    if (entries.empty()) {
        auto* item = new QListWidgetItem(QStringLiteral("No recent comparisons yet."), m_list);
        // NoItemFlags makes the placeholder neither selectable nor enabled.
        item->setFlags(Qt::NoItemFlags);
    }
    // Row 0 is made current, so the keyboard starts on the first entry, or on the placeholder when
    // there are none.
    m_list->setCurrentRow(0);
}

CStartPageView::CStartPageView(CStartPageDoc& document, CStartPage::Run run)
    : m_document(document),
      m_page(std::make_unique<CStartPage>([this](size_t index) { m_document.OpenEntry(index); },
                                          std::move(run))) {}

CStartPageView::~CStartPageView() = default;

void CStartPageView::OnUpdate(CView*, int) {
    // Sender and hint are ignored: every update rebuilds the whole list.
    m_page->SetEntries(m_document.Entries());
}

}  // namespace vl
