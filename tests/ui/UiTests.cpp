#include "UiTests.h"

namespace vltest {

std::unique_ptr<QObject> MakeMainFrameTest();
std::unique_ptr<QObject> MakeDialogsTest();
std::unique_ptr<QObject> MakeQtUIServicesTest();
std::unique_ptr<QObject> MakeTextPaneTest();
std::unique_ptr<QObject> MakeTextEditViewTest();

std::span<const UiTestClass> UiTestClasses() {
    static const UiTestClass kClasses[] = {
        {"MainFrameTest", MakeMainFrameTest},
        {"DialogsTest", MakeDialogsTest},
        {"QtUIServicesTest", MakeQtUIServicesTest},
        {"TextPaneTest", MakeTextPaneTest},
        {"TextEditViewTest", MakeTextEditViewTest},
    };
    return kClasses;
}

}  // namespace vltest
