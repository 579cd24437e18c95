/*
 * Carries out the framework's user-interface requests with Qt. Message boxes either show a
 * QMessageBox over DialogParent or, once answers are scripted, take the next answer and record the
 * text. File dialogs are Qt's own, set up from a request whose pipe-separated filter string
 * ToQtFilters translates; the chosen filter index and encoding are written back into the request.
 * Timers are single-shot QTimers owned by this object and kept by id in m_timers until they fire
 * or are cancelled, and the wait cursor is counted so nested begins need matching ends.
 */
#include "ui/QtUIServices.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "framework/Frame.h"
#include "ui/QtText.h"

namespace vl {

namespace {

// One Qt filter from a description and its ";"-separated patterns.
QString QtFilter(QString description, const QString& patterns) {
    // Drops the description's own parenthesised patterns so they are not shown twice: "Text
    // (*.txt)" becomes "Text". A "(" at index 0 is kept, so such a description stays whole.
    const qsizetype open = description.lastIndexOf('(');
    if (open > 0) description = description.left(open).trimmed();
    // Example: patterns "*.txt; *.*" become "*.txt *", giving "Text (*.txt *)".
    QStringList list = patterns.split(';', Qt::SkipEmptyParts);
    for (QString& pattern : list) {
        pattern = pattern.trimmed();
        if (pattern == "*.*") pattern = "*";
    }
    return description + " (" + list.join(' ') + ")";
}

QMessageBox::Icon QtIcon(MessageIcon icon) {
    switch (icon) {
        case kIconError: return QMessageBox::Critical;
        case kIconQuestion: return QMessageBox::Question;
        case kIconWarning: return QMessageBox::Warning;
        case kIconInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons QtButtons(MessageButtons buttons) {
    switch (buttons) {
        case kOkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case kYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case kYesNo: return QMessageBox::Yes | QMessageBox::No;
        default: return QMessageBox::Ok;
    }
}

MessageAnswer Answer(int button, MessageButtons buttons) {
    // For a Yes/No box there is no Cancel to fall back on, so a close counts as No.
    switch (button) {
        case QMessageBox::Ok: return kAnswerOk;
        case QMessageBox::Yes: return kAnswerYes;
        case QMessageBox::No: return kAnswerNo;
        case QMessageBox::Cancel: return kAnswerCancel;
        // Closed by Escape or the window's close button: the safe way out.
        default: return buttons == kYesNo ? kAnswerNo : (buttons == kOk ? kAnswerOk : kAnswerCancel);
    }
}

// A file dialog of Qt's own, set up from the request.
void SetUp(QFileDialog& dialog, const FileDialogRequest& request) {
    // Qt's own dialog is also what AddEncodingChoice needs, as it adds its row to the dialog's
    // grid layout.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!request.title.empty()) dialog.setWindowTitle(ToQ(request.title));
    const QStringList filters = ToQtFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // An index out of range leaves the selection as Qt sets it.
        if (request.filterIndex >= 0 && request.filterIndex < filters.size())
            dialog.selectNameFilter(filters[request.filterIndex]);
    }
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(ToQ(request.defaultExtension));
    if (!request.initialPath.empty()) dialog.selectFile(ToQ(request.initialPath));
}

// A save dialog that asks for the encoding too: Qt's own dialog lays itself out on a grid, and
// the choice joins it as a last row. None when the request lists no encodings.
QComboBox* AddEncodingChoice(QFileDialog& dialog, const FileDialogRequest& request) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    // A layout of any other kind means no encoding choice is offered, and the caller leaves
    // request.encoding alone.
    if (request.encodings.empty() || !grid) return nullptr;
    auto* choice = new QComboBox(&dialog);
    for (const std::string& name : request.encodings) choice->addItem(ToQ(name));
    if (request.encoding >= 0 && request.encoding < choice->count())
        choice->setCurrentIndex(request.encoding);
    auto* label = new QLabel(QStringLiteral("&Encoding:"), &dialog);
    label->setBuddy(choice);
    // rowCount() is one past the last row, so the label and combo box go below the dialog's
    // existing rows.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(choice, row, 1);
    return choice;
}

void TakeFilterIndex(const QFileDialog& dialog, FileDialogRequest& request) {
    // Turns the chosen filter text back into its position in the list, the form the request keeps;
    // a filter not found leaves the old index.
    const qsizetype index = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    if (index >= 0) request.filterIndex = static_cast<int>(index);
}

}  // namespace

QStringList ToQtFilters(const std::string& filter) {
    const QStringList parts = ToQ(filter).split('|');
    QStringList filters;
    // Parts come in description/pattern pairs; an odd leftover or an empty description ends the
    // list, e.g. "A|*.a||" splits into "A", "*.a", "", "" and yields one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        filters << QtFilter(parts[i], parts[i + 1]);
    }
    return filters;
}

CQtUIServices::CQtUIServices() = default;

CQtUIServices::~CQtUIServices() {
    while (m_waitDepth > 0) EndWaitCursor();
}

QWidget* CQtUIServices::DialogParent() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QMainWindow")) return widget;
    return nullptr;
}

void CQtUIServices::SetScriptedAnswers(std::vector<MessageAnswer> answers) {
    m_scripted = true;
    m_answers = std::move(answers);
}

MessageAnswer CQtUIServices::MessageBox(const std::string& text, MessageButtons buttons,
                                        MessageIcon icon) {
    if (m_scripted) {
        m_answered.push_back(text);
        // Running out of answers falls back to the first button, so a test that scripts too few
        // still goes on.
        if (m_answers.empty()) return FirstAnswer(buttons);
        const MessageAnswer answer = m_answers.front();
        // Answers are used in the order given.
        m_answers.erase(m_answers.begin());
        return answer;
    }
    QMessageBox box(QtIcon(icon), QApplication::applicationDisplayName(), ToQ(text),
                    QtButtons(buttons), DialogParent());
    // While a wait cursor is shown the user must still see that the box wants an answer.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int button = box.exec();
    // Pops only the arrow pushed above, leaving any wait cursor beneath it in place.
    QApplication::restoreOverrideCursor();
    return Answer(button, buttons);
}

std::vector<std::string> CQtUIServices::OpenFileDialog(FileDialogRequest& request) {
    QFileDialog dialog(DialogParent());
    SetUp(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.allowMultiple ? QFileDialog::ExistingFiles
                                             : QFileDialog::ExistingFile);
    std::vector<std::string> chosen;
    // Cancel gives an empty list and leaves the request's filter index as it was.
    if (dialog.exec() != QDialog::Accepted) return chosen;
    TakeFilterIndex(dialog, request);
    for (const QString& file : dialog.selectedFiles()) chosen.push_back(FromQ(file));
    return chosen;
}

std::string CQtUIServices::SaveFileDialog(FileDialogRequest& request) {
    QFileDialog dialog(DialogParent());
    SetUp(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QComboBox* encoding = AddEncodingChoice(dialog, request);
    // On cancel the request is left unchanged: neither filter nor encoding is written back.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    TakeFilterIndex(dialog, request);
    if (encoding) request.encoding = encoding->currentIndex();
    return FromQ(dialog.selectedFiles().front());
}

std::string CQtUIServices::FolderDialog(const std::string& title, const std::string& initial) {
    QFileDialog dialog(DialogParent(), ToQ(title), ToQ(initial));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return FromQ(dialog.selectedFiles().front());
}

void CQtUIServices::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQ(text));
}

std::string CQtUIServices::GetClipboardText() {
    return FromQ(QGuiApplication::clipboard()->text());
}

void CQtUIServices::BeginWaitCursor() {
    // Only the first of nested begins sets the cursor; two begins and one end keep it shown.
    if (m_waitDepth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CQtUIServices::EndWaitCursor() {
    // Extra ends are ignored rather than driving the count below zero.
    if (m_waitDepth == 0) return;
    if (--m_waitDepth == 0) QApplication::restoreOverrideCursor();
}

TimerId CQtUIServices::StartTimer(int milliseconds, std::function<void()> call) {
    // Ids count up from 1 per services object.
    const TimerId id = m_nextTimer++;
    // Parented to this object, so a timer still pending is deleted along with the services.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id, call = std::move(call)] {
        // The entry goes before the call, which may start or cancel timers of its own.
        if (auto found = m_timers.find(id); found != m_timers.end()) {
            // deleteLater, since the timer is still emitting its timeout here.
            found->second->deleteLater();
            m_timers.erase(found);
        }
        call();
    });
    m_timers.emplace(id, timer);
    // A negative delay is treated as 0.
    timer->start(std::max(0, milliseconds));
    return id;
}

void CQtUIServices::CancelTimer(TimerId timer) {
    if (auto found = m_timers.find(timer); found != m_timers.end()) {
        // Stopped at once so it cannot fire before the deferred deletion happens.
        found->second->stop();
        found->second->deleteLater();
        m_timers.erase(found);
    }
}

void CQtUIServices::CallWhenIdle(std::function<void()> call) {
    // A zero-time timer fires once the event queue is empty: the idle moment. (A single-shot
    // call of Qt's would be a posted event, run before input already waiting.)
    StartTimer(0, std::move(call));
}

void CQtUIServices::PostToUIThread(std::function<void()> call) {
    // Queued, so the call runs later on this object's thread, even when posted from that thread.
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void CQtUIServices::RunOnUIThreadAndWait(std::function<void()> call) {
    // On the UI thread a blocking queued call would wait on itself, so the call runs directly.
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(call), Qt::BlockingQueuedConnection);
}

void CQtUIServices::RunModalLoop(const std::function<bool()>& done) {
    // A slow tick makes sure the loop looks at done() even when what ended it posted nothing.
    QTimer tick;
    tick.start(50);
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::unique_ptr<CFrame> CQtUIServices::CreateFrame(CDocument& document) {
    // Without a factory no frame is made and the caller gets null.
    return m_frameFactory ? m_frameFactory(document) : nullptr;
}

bool CQtUIServices::OpenWithSystemHandler(const std::string& path) {
    const QString text = ToQ(path);
    // Text with a scheme is opened as a URL; any other text is taken as a local file path.
    const QUrl url = text.contains("://") ? QUrl(text) : QUrl::fromLocalFile(text);
    return QDesktopServices::openUrl(url);
}

bool CQtUIServices::StartProgram(const std::string& program,
                                 const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << ToQ(argument);
    // Detached: the program runs on its own, and only whether it started is returned.
    return QProcess::startDetached(ToQ(program), list);
}

}  // namespace vl
