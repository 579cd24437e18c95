#pragma once
// The widget test classes, by name, for the test main.

#include <QObject>
#include <functional>
#include <memory>
#include <span>

namespace vltest {

struct UiTestClass {
    const char* name;
    std::function<std::unique_ptr<QObject>()> make;
};

std::span<const UiTestClass> UiTestClasses();

}  // namespace vltest
