/*
 * Keeps the table that maps each widget test class's name to a factory for a fresh instance. The
 * test main walks this table in order and runs every entry, or only the one whose name equals its
 * first argument.
 */
#include "UiTests.h"

namespace vltest {

std::unique_ptr<QObject> MakeMainFrameTest();
std::unique_ptr<QObject> MakeDialogsTest();
std::unique_ptr<QObject> MakeQtUIServicesTest();
std::unique_ptr<QObject> MakeTextPaneTest();
std::unique_ptr<QObject> MakeMapBarTest();
std::unique_ptr<QObject> MakeTextCompareDialogsTest();
std::unique_ptr<QObject> MakeTextCompareWindowTest();
std::unique_ptr<QObject> MakeTextEditViewTest();

// The table is a function-local static, so the span stays valid for the whole run. A new class
// needs its declaration above and an entry here.
std::span<const UiTestClass> UiTestClasses() {
    static const UiTestClass kClasses[] = {
        {"MainFrameTest", MakeMainFrameTest},
        {"DialogsTest", MakeDialogsTest},
        {"QtUIServicesTest", MakeQtUIServicesTest},
        {"TextPaneTest", MakeTextPaneTest},
        {"MapBarTest", MakeMapBarTest},
        {"TextCompareDialogsTest", MakeTextCompareDialogsTest},
        {"TextCompareWindowTest", MakeTextCompareWindowTest},
        {"TextEditViewTest", MakeTextEditViewTest},
    };
    return kClasses;
}

}  // namespace vltest
