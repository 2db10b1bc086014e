/*
 * Checks the links that are made by name between the window definition, the handlers the program
 * registers and the name constants the code uses. The names are plain strings, so a misspelt one
 * compiles and would show up only at run time. The first two tests walk the real definition in
 * both directions; the last one uses wrong names on purpose and compares the reported faults.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/handler_names.h"
#include "app/main_window.h"
#include "app/source_pages.h"
#include "app/unit_names.h"
#include "main/system.h"
#include "tests/support/program_harness.h"

namespace korvane {
namespace {

using testing::ProgramHarness;

const platform::WindowDefinition& definition() { return app::mainWindowDefinition(); }

// Includes the window's own name, since bindings may refer to it. Repeated names collapse in the
// set, which the size check further down relies on.
std::set<Text> unitNames() {
  std::set<Text> names{definition().name};
  for (const auto& unit : definition().units) names.insert(unit.name);
  return names;
}

// Returns a pointer into the definition, or null when no menu has this name; the binding test uses
// the null to tell units from menus.
const platform::MenuDefinition* menu(const Text& name) {
  for (const auto& m : definition().menus)
    if (m.name == name) return &m;
  return nullptr;
}

// A program whose faults are collected rather than failing the test.
struct RecordingProgram : testing::ProgramServices {
  RecordingProgram()
      : window([this](const Text& f) { faults.push_back(f); }),
        platform(platformOn(window)),
        program(platform, [this](const Text& f) { faults.push_back(f); }) {}
  // Members are built in this order and destroyed in reverse. The fault list comes first because
  // the callbacks of both window and program append to it; the platform needs the window, and the
  // program needs the platform.
  std::vector<Text> faults;
  platform::headless::HeadlessWindow window;
  platform::Platform platform;
  app::Program program;
};

TEST(Wiring, EveryBindingNamesARegisteredHandlerAndAUnitOfTheWindow) {
  ProgramHarness h;
  const auto units = unitNames();
  for (const auto& b : definition().bindings) {
    // Names are in the local code page, so they are converted to be readable in the test output.
    SCOPED_TRACE(h.codePage.toUtf8(b.unit + " -> " + b.handler));
    EXPECT_TRUE(h.program.hasHandler(b.handler));
    if (const auto* m = menu(b.unit)) {
      // A binding on a menu must point at one of its items. These two checks are ASSERTs because
      // the index is used right after them.
      ASSERT_GE(b.item, 0);
      ASSERT_LT(b.item, static_cast<int>(m->items.size()));
      EXPECT_FALSE(m->items[b.item].separator);
    } else {
      EXPECT_EQ(units.count(b.unit), 1u);
      // Anything that is not a menu has no items, and -1 stands for that.
      EXPECT_EQ(b.item, -1);
    }
  }
}

TEST(Wiring, EveryUnitNameTheCodeUsesIsInTheWindow) {
  // The one extra is the window's name. Two units with the same name, or one named like the
  // window, would make the set smaller than this sum.
  EXPECT_EQ(unitNames().size(), definition().units.size() + 1) << "unit names repeat";
  std::vector<Text> used{app::kMainWindow,         app::kTabs,
                         app::kUpdateButton,       app::kAboutButton,
                         app::kHintLabel,          app::kDropTarget,
                         app::kFileDialog,         app::kSinglePingBox,
                         app::kSinglePingIpLabel,  app::kSinglePingIpEdit,
                         app::kSinglePingButton,   app::kSinglePingCountLabel,
                         app::kSinglePingCountEdit, app::kSinglePingClearButton,
                         app::kSinglePingList,     app::kBatchBox,
                         app::kBatchEdit,          app::kBatchStartButton,
                         app::kBatchClearButton,   app::kTraceLabel,
                         app::kTraceEdit,          app::kTraceIpLabel,
                         app::kTraceStartButton,   app::kTraceClearButton,
                         app::kTraceList};
  for (const auto& p : app::sourcePages()) {
    for (const auto* name : {&p.pathLabel, &p.list, &p.countLabel, &p.openButton, &p.pingButton,
                             &p.reloadButton, &p.closeButton, &p.openFolderButton})
      used.push_back(*name);
  }
  const auto units = unitNames();
  for (const auto& name : used) EXPECT_EQ(units.count(name), 1u) << name;
  // Menus are kept apart from the units in the definition, so they need their own lookup.
  for (const auto& name : {app::kListMenu, app::kTrayMenu}) EXPECT_NE(menu(name), nullptr) << name;
}

TEST(Wiring, UnknownNamesAreReportedAndRunNothing) {
  RecordingProgram r;
  bool ran = false;
  r.program.addHandler("present", [&](const platform::EventArgs&) { return ran = true; });
  // The second registration is reported and dropped: the first handler stays, as its true result
  // and the flag it sets show below.
  r.program.addHandler("present", [&](const platform::EventArgs&) { return false; });
  // An unknown handler still answers true, so the result alone does not reveal the wrong name; the
  // fault does.
  EXPECT_TRUE(r.program.invoke("absent"));
  r.program.replaceHandler("absent too", [](const platform::EventArgs&) { return true; });
  EXPECT_TRUE(r.program.invoke("present"));
  EXPECT_TRUE(ran);
  r.window.caption("标签_没有");
  // Window and program report into the same list, so this also fixes the order in which the faults
  // arrived.
  EXPECT_EQ(r.faults, (std::vector<Text>{"handler registered twice: present", "no handler named absent",
                                        "no handler named absent too to replace",
                                        "unknown unit 标签_没有"}));
}

}  // namespace
}  // namespace korvane
