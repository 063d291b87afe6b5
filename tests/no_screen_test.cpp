// What needs a screen and finds none stops the game with runtime error 1, naming the procedure
// that was running: the dialogs drawn with no screen open, and the game whose screen will not
// open at start-up.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/wedgora.h"
#include "platform/headless.h"
#include "ui/box.h"
#include "ui/messbox.h"

namespace wedgora {
namespace {

struct NoScreen {
  const char* procedure;  // as the report names it: wedgora::PROCEDURE()
  HeadlessOptions options;
  std::function<void(Platform&)> run;
};

HeadlessOptions screenWillNotOpen() {
  HeadlessOptions options;
  options.failOpen = true;
  return options;
}

MessageBoxSpec someBox() {
  MessageBoxSpec box;
  box.x = 120;
  box.y = 90;
  box.width = 400;
  box.height = 300;
  box.lines[0] = "Wedgora";
  box.lines[18] = "Press Space or Click to start";
  return box;
}

TEST(NoScreenDeathTest, StopsWithError1NamingTheProcedure) {
  const NoScreen cases[] = {
      {"MESSBOX", {}, [](Platform& p) { MESSBOX(p, someBox()); }},
      {"BOX", {}, [](Platform& p) { BOX(p, 320, 50, 100, 20, "Clear [C]", 1, 0); }},
      {"", screenWillNotOpen(), [](Platform& p) { runWedgora(p); }},
  };
  for (const NoScreen& c : cases) {
    SCOPED_TRACE(std::string("wedgora::") + c.procedure + "()");
    EXPECT_EXIT(
        {
          HeadlessPlatform platform({}, c.options);
          c.run(platform);
        },
        ::testing::ExitedWithCode(1),
        "Aborting due to runtime error 1 \\(illegal function call\\) at line [0-9]+ of wedgora::" +
            std::string(c.procedure) + "\\(\\)");
  }
}

}  // namespace
}  // namespace wedgora
