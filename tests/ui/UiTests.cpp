#include "UiTests.h"

namespace vltest {

std::unique_ptr<QObject> MakeMainFrameTest();
std::unique_ptr<QObject> MakeDialogsTest();

std::span<const UiTestClass> UiTestClasses() {
    static const UiTestClass kClasses[] = {
        {"MainFrameTest", MakeMainFrameTest},
        {"DialogsTest", MakeDialogsTest},
    };
    return kClasses;
}

}  // namespace vltest
