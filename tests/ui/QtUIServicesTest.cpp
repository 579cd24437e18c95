// The Qt user-interface services: timers, idle calls and calls from other threads reach the
// event loop in the order and on the thread the framework expects.

#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <thread>

#include "UiTests.h"
#include "ui/QtText.h"
#include "ui/QtUIServices.h"

namespace vltest {

// Each private slot is run by QTest as a separate test case, in the order declared.
class QtUIServicesTest : public QObject {
    Q_OBJECT

private slots:
    void TimersRunOnceUnlessCancelled();
    void CallsFromAWorkerRunOnTheUIThread();
    void FiltersBecomeQtFilters();
    void WaitCursorsNest();
    void AListChoiceStartsAtTheCurrentEntryAndReturnsTheChosenOne();
};

void QtUIServicesTest::TimersRunOnceUnlessCancelled() {
    // The object is built on the test's own thread, so that thread is the user-interface thread
    // the later calls compare against.
    vl::CQtUIServices ui;
    std::vector<std::string> ran;
    ui.StartTimer(30, [&] { ran.push_back("late"); });
    // Only this id is kept, because it is the one timer cancelled below; the 10 ms callback must
    // never add "cancelled".
    const vl::TimerId cancelled = ui.StartTimer(10, [&] { ran.push_back("cancelled"); });
    // The zero-delay timer is expected before the idle call, and both before the 30 ms timer.
    ui.StartTimer(0, [&] { ran.push_back("soon"); });
    ui.CallWhenIdle([&] { ran.push_back("idle"); });
    ui.CancelTimer(cancelled);
    ui.CancelTimer(12345);  // unknown: nothing happens
    // The loop pumps events until three entries exist, which is the expected count once the
    // cancelled timer is left out.
    ui.RunModalLoop([&] { return ran.size() >= 3; });
    // Waiting past the longest delay gives a cancelled or repeating timer time to fire, so the
    // exact list proves each timer ran at most once.
    QTest::qWait(40);
    QCOMPARE(ran, (std::vector<std::string>{"soon", "idle", "late"}));
}

void QtUIServicesTest::CallsFromAWorkerRunOnTheUIThread() {
    vl::CQtUIServices ui;
    const std::thread::id uiThread = std::this_thread::get_id();
    std::vector<bool> onUIThread;
    bool waited = false;
    std::thread worker([&] {
        // The posted call does not block the worker; the following wait returns only after both
        // calls have run on the UI thread.
        ui.PostToUIThread([&] { onUIThread.push_back(std::this_thread::get_id() == uiThread); });
        // Returns only when the call has run, after the posted one.
        ui.RunOnUIThreadAndWait([&] {
            onUIThread.push_back(std::this_thread::get_id() == uiThread);
        });
        // Written on the worker but read only after join, so the read sees it.
        waited = onUIThread.size() == 2;
    });
    // The UI thread must pump events here, or the worker's wait never returns and join blocks for
    // ever.
    ui.RunModalLoop([&] { return onUIThread.size() == 2; });
    worker.join();
    QVERIFY(waited);
    QCOMPARE(onUIThread, (std::vector<bool>{true, true}));
    // On the user-interface thread itself it runs at once.
    bool now = false;
    ui.RunOnUIThreadAndWait([&] { now = true; });
    QVERIFY(now);
}

void QtUIServicesTest::FiltersBecomeQtFilters() {
    // Each filter's "|" pair becomes one Qt filter; "*.*" becomes "*", and the closing "||" adds
    // no empty entry.
    QCOMPARE(vl::ToQtFilters("Comparison Files (*.cmp)|*.cmp|All Files (*.*)|*.*||"),
             (QStringList{"Comparison Files (*.cmp)", "All Files (*)"}));
    // Patterns separated by ";" become space-separated inside the parentheses.
    QCOMPARE(vl::ToQtFilters("C/C++ Files (*.c;*.h)|*.c;*.h||"), QStringList{"C/C++ Files (*.c *.h)"});
    QCOMPARE(vl::ToQtFilters(""), QStringList{});
}

void QtUIServicesTest::WaitCursorsNest() {
    vl::CQtUIServices ui;
    {
        // The override cursor stays until the outer guard ends, whatever the nesting depth.
        vl::CWaitCursor outer(ui);
        {
            vl::CWaitCursor inner(ui);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Ending the inner guard keeps the cursor, because the outer guard is still open.
        QVERIFY(QApplication::overrideCursor());
    }
    QVERIFY(!QApplication::overrideCursor());
    ui.EndWaitCursor();  // one End too many changes nothing
    QVERIFY(!QApplication::overrideCursor());
}

void QtUIServicesTest::AListChoiceStartsAtTheCurrentEntryAndReturnsTheChosenOne() {
    vl::CQtUIServices ui;
    // The initial choice, 1, is the row the list must show selected when it opens.
    vl::ListChoiceRequest request{"Line Endings", {"CR LF", "LF", "CR"}, 1};
    int shownAt = -1;
    const auto answer = [&](bool accept) {
        // ChooseFromList blocks in the dialog's modal loop, so this zero-delay timer runs inside
        // that loop while the dialog is open.
        QTimer::singleShot(0, [&shownAt, accept] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* list = dialog->findChild<QListWidget*>();
            // The row is read before it is changed, so it shows where the dialog started.
            shownAt = list->currentRow();
            list->setCurrentRow(2);
            accept ? dialog->accept() : dialog->reject();
        });
    };
    answer(true);
    QVERIFY(ui.ChooseFromList(request));
    QCOMPARE(shownAt, 1);
    QCOMPARE(request.chosen, 2);
    // The rejected run also selects row 2, so the unchanged value and the false result show that
    // Cancel reports no choice.
    answer(false);
    QVERIFY(!ui.ChooseFromList(request));
    QCOMPARE(request.chosen, 2);
}

// The test runner reaches this class through the factory.
std::unique_ptr<QObject> MakeQtUIServicesTest() {
    return std::make_unique<QtUIServicesTest>();
}

}  // namespace vltest

#include "QtUIServicesTest.moc"
