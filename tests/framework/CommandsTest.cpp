/*
 * Tests command routing and menu texts. Each LoggingTarget registers, per command id, an action
 * that appends to a shared log and a state callback that sets enabled and checked. A
 * CCommandRouter is built from an ordered list of targets, where a null entry is allowed. The
 * tests check that Execute and Update use the first target in that list which handles the id, and
 * that MenuLabel and MenuShortcut split a stored menu text into its label and the shortcut after
 * the tab.
 */
#include "framework/CommandIds.h"
#include "framework/Commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vl {
namespace {

// A target that handles the commands it is given and logs which of them ran.
class LoggingTarget : public CCommandTarget {
public:
    // m_log is a reference, so the vector passed in must outlive the target; every target in a
    // test shares one log, which keeps the order in which actions ran across targets.
    LoggingTarget(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    void Handle(int id, bool enabled = true, bool checked = false) {
        // The action logs the target's name and the id, such as "document 2", so the log shows
        // which target ran each command and in what order.
        OnCommand(id, [this, id] { m_log.push_back(m_name + " " + std::to_string(id)); },
                  [enabled, checked](CCommandState& state) {
                      state.enabled = enabled;
                      state.checked = checked;
                  });
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(Commands, RouteFromTheViewToTheApplicationAndStopAtTheFirstHandler) {
    std::vector<std::string> log;
    LoggingTarget view("view", log), document("document", log), frame("frame", log),
        application("application", log);
    view.Handle(1);
    document.Handle(1);
    document.Handle(2);
    frame.Handle(3);
    application.Handle(3);
    application.Handle(4);
    // Id 1 is handled by both view and document, and id 3 by both frame and application; the
    // expected log shows only the earlier target of each pair.
    const CCommandRouter router{&view, &document, &frame, &application};
    for (int id : {1, 2, 3, 4}) EXPECT_TRUE(router.Execute(id)) << id;
    EXPECT_EQ(log, (std::vector<std::string>{"view 1", "document 2", "frame 3", "application 4"}));

    // Without an active view the document is first.
    const CCommandRouter noView{nullptr, &document, &frame, &application};
    EXPECT_TRUE(noView.Execute(1));
    EXPECT_EQ(log.back(), "document 1");
}

TEST(Commands, TheFirstHandlerDecidesEnabledAndChecked) {
    std::vector<std::string> log;
    LoggingTarget document("document", log), application("application", log);
    // The document comes first and reports id 1 as disabled, so the application's enabled handler
    // for id 1 is never consulted.
    document.Handle(1, /*enabled=*/false);
    application.Handle(1);
    application.Handle(2, true, /*checked=*/true);
    const CCommandRouter router{&document, &application};

    EXPECT_FALSE(router.Update(1).enabled);
    // A disabled command is not passed on to a later handler, and runs nothing.
    EXPECT_FALSE(router.Execute(1));
    EXPECT_TRUE(log.empty());

    const CCommandState checked = router.Update(2);
    EXPECT_TRUE(checked.enabled);
    EXPECT_TRUE(checked.checked);

    // Nobody handles it: disabled, and executing it does nothing.
    EXPECT_FALSE(router.Update(99).enabled);
    EXPECT_FALSE(router.Execute(99));
}

TEST(Commands, MenuTextsCarryTheirShortcutsAfterATab) {
    const CommandText* open = FindCommandText(FileCommandTexts(), kCommandOpenComparison);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(MenuLabel(open->menuText), "Op&en Comparison...");
    EXPECT_EQ(MenuShortcut(open->menuText), "Ctrl+Shift+O");
    const CommandText* binary = FindCommandText(FileCommandTexts(), kCommandNewBinaryFile);
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(MenuLabel(binary->menuText), "&Binary File");
    EXPECT_EQ(MenuShortcut(binary->menuText), "");
    // Id 1 has no entry in the file command texts, so the lookup returns null rather than a
    // default text.
    EXPECT_EQ(FindCommandText(FileCommandTexts(), 1), nullptr);
}

}  // namespace
}  // namespace vl
