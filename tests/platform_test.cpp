// The layer's backend-neutral behaviour on the headless twin: pages, colours, title, random
// draws, the run-time error report, and scripted input timing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless.h"
#include "platform/runtime_error.h"
#include "platform/table.h"

namespace wedgora {
namespace {

// The headless twin keeps a work page and a visible page. clear paints the work page (page 1 here)
// in the background colour, and page 0 stays untouched until copyPage moves the work page onto it.
// copies counts each copyPage call.
TEST(Platform, WorkAndVisiblePagesStayApartUntilCopied) {
  HeadlessPlatform p;
  ASSERT_EQ(p.openGameScreen(), 0);
  p.setWorkPage(1);
  p.setVisiblePage(0);
  p.setColour(0, 0xFF123456, kBackgroundOnly);
  p.clear();
  EXPECT_EQ(p.page(1).at(5, 5), 0xFF123456u);
  EXPECT_NE(p.page(0).at(5, 5), 0xFF123456u);
  p.copyPage();
  // The far corner at 639,479 shows that the copy covers the whole 640 by 480 page, not just the
  // point that was checked before.
  EXPECT_EQ(p.page(0).at(639, 479), 0xFF123456u);
  EXPECT_EQ(p.copies(), 1);
}

TEST(Platform, ScreenQueryAndFailedOpen) {
  HeadlessPlatform p;
  // Before any screen is open, the query reports a width of 0.
  EXPECT_EQ(p.queryScreen().width, 0);
  ASSERT_EQ(p.openScreen(18, 24, 2, 0, 0), 0);
  const ScreenInfo screen = p.queryScreen();
  EXPECT_EQ(screen.width, 640);
  EXPECT_EQ(screen.height, 480);
  // What the game ignores is reported all the same: 32-bit pixels, rows of 640 of them.
  EXPECT_EQ(screen.depth, 32);
  EXPECT_EQ(screen.bitsPerPixel, 32);
  EXPECT_EQ(screen.pitch, 640 * 4);
  EXPECT_EQ(screen.rate, 0);
  EXPECT_EQ(screen.driver, "wedgora");

  HeadlessOptions options;
  options.failOpen = true;
  // failOpen makes even mode 18 fail, so the test can see how an open fails on a machine with no
  // display.
  HeadlessPlatform noDisplay({}, options);
  EXPECT_NE(noDisplay.openScreen(18, 24, 2, 0, 0), 0);
  EXPECT_NE(HeadlessPlatform().openScreen(12, 24, 2, 0, 0), 0);  // only mode 18 exists
}

// The flag decides which of the two given colours is stored, and the other argument is ignored.
// After the second call, the foreground is still 0xFF000001 while the background becomes
// 0xFF000003.
TEST(Platform, ColourFlagsSetOneOrBoth) {
  HeadlessPlatform p;
  p.setColour(0xFF000001, 0xFF000002, kBothColours);
  p.setColour(0xFFAAAAAA, 0xFF000003, kBackgroundOnly);
  EXPECT_EQ(p.foreground(), 0xFF000001u);
  EXPECT_EQ(p.background(), 0xFF000003u);
  p.setColour(0xFF000004, 0xFFBBBBBB, kForegroundOnly);
  EXPECT_EQ(p.foreground(), 0xFF000004u);
  EXPECT_EQ(p.background(), 0xFF000003u);
}

// With no screen open, pageAddress is null and the drawing calls must simply do nothing. text
// reports failure with a nonzero result, and the same call succeeds once openGameScreen has run.
TEST(Platform, WithoutAScreenDrawingIsHarmlessAndTextFails) {
  HeadlessPlatform p;
  EXPECT_EQ(p.pageAddress(), nullptr);
  p.clear();
  p.line(0, 0, 10, 10);
  p.circle(5, 5, 3, 0, 6.3, true);
  p.floodFill(1, 1, 0xFFFFFFFF, 0xFF000000);
  EXPECT_NE(p.text(0, 0, "x"), 0);
  ASSERT_EQ(p.openGameScreen(), 0);
  EXPECT_NE(p.pageAddress(), nullptr);
  EXPECT_EQ(p.text(0, 0, "x"), 0);
}

// lock and unlock keep a depth count that never goes below zero. Two locks and one unlock give 1,
// and two more unlocks give 0, not -1.
TEST(Platform, LockNests) {
  HeadlessPlatform p;
  p.lock();
  p.lock();
  p.unlock();
  EXPECT_EQ(p.lockDepth(), 1);
  p.unlock();
  p.unlock();
  EXPECT_EQ(p.lockDepth(), 0);
}

// A 200-character title is cut to its first 127 characters, and a short one is kept whole.
TEST(Platform, TitleKeepsTheFirst127Characters) {
  HeadlessPlatform p;
  p.setWindowTitle(std::string(200, 'w'));
  EXPECT_EQ(p.windowTitle().size(), 127u);
  p.setWindowTitle("Wedgora");
  EXPECT_EQ(p.windowTitle(), "Wedgora");
}

// Two fresh platforms read equal timers, so seeding each from its own timer gives both the same
// seed, and the draws must match one for one. The mean of 100000 draws must lie within 0.01 of
// 0.5.
TEST(Platform, RandomDrawsStayBelowOneAndReplayFromTheSeed) {
  HeadlessPlatform a, b;
  a.seedRandom(a.timer());
  b.seedRandom(b.timer());
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const double r = a.random();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    ASSERT_EQ(r, b.random());
    sum += r;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

// Each timer read moves the clock on a little, so two reads in a row differ. A 25 ms sleep adds
// 0.025 s, and zero or negative sleeps add almost nothing.
TEST(Platform, TimerNeverDecreasesAndSleepAdvancesIt) {
  HeadlessPlatform p;
  const double t0 = p.timer();
  EXPECT_GT(p.timer(), t0);
  const double t1 = p.timer();
  p.sleepMs(25);
  EXPECT_NEAR(p.timer() - t1, 0.025, 1e-4);
  const double t2 = p.timer();
  p.sleepMs(0);
  p.sleepMs(-40);
  EXPECT_LT(p.timer() - t2, 1e-4);
}

// afterCopy(2) holds "a" back until the second copyPage, and at(10.0) holds "b" back until the
// clock reaches 10 s. Nine one-second sleeps fall short, and the tenth gets there.
TEST(Headless, EventsWaitForTheirCopyAndTheirTime) {
  Script script;
  script.afterCopy(2).type("a").at(10.0).type("b");
  HeadlessPlatform p(script);
  ASSERT_EQ(p.openGameScreen(), 0);
  EXPECT_EQ(p.readKey(), "");
  p.copyPage();
  EXPECT_EQ(p.readKey(), "");
  p.copyPage();
  EXPECT_EQ(p.readKey(), "a");
  EXPECT_EQ(p.readKey(), "");
  for (int i = 0; i < 9; ++i) p.sleepMs(1000);  // a wait for a timed event is no stall
  EXPECT_EQ(p.readKey(), "");
  p.sleepMs(1000);
  EXPECT_EQ(p.readKey(), "b");
}

// A tap holds its key down briefly: it is still held after 20 ms and released by 40 ms. Its text
// stays queued for readKey after the release.
TEST(Headless, ScriptedTapReadsAsAOneFramePress) {
  Script script;
  script.tap(Key::esc());
  HeadlessPlatform p(script);
  EXPECT_TRUE(p.keyHeld(scan::kEsc));
  p.sleepMs(20);
  EXPECT_TRUE(p.keyHeld(scan::kEsc));
  p.sleepMs(20);
  EXPECT_FALSE(p.keyHeld(scan::kEsc));
  EXPECT_EQ(p.readKey(), "\x1b");
}

// Each tap and the close request queue their texts in script order. The extended End key and the
// close request come out as two-byte texts led by 0xFF.
TEST(Headless, KeysQueueTheirTextsAndTheCloseCode) {
  Script script;
  script.tap(Key::of('Q')).tap(Key::extended(scan::kEnd)).closeRequest().tap(Key::of('\t'));
  HeadlessPlatform p(script);
  EXPECT_EQ(p.readKey(), "Q");
  EXPECT_EQ(p.readKey(), "\xFFO");
  EXPECT_EQ(p.readKey(), "\xFFk");
  EXPECT_EQ(p.readKey(), "\t");
  EXPECT_EQ(lowerCase("\xFFK"), "\xFFk");  // why the title box compares the raw key
}

// With nothing scripted, a read loop that can never get a key makes the twin throw HeadlessStall.
// Its message names the copy count and the virtual time, which starts with 5 here.
TEST(Headless, AWaitThatCanNeverEndFailsWithTheFrameAndTime) {
  HeadlessPlatform p;
  ASSERT_EQ(p.openGameScreen(), 0);
  p.copyPage();
  try {
    while (p.readKey().empty()) p.sleepMs(1);
    FAIL() << "the wait ended";
  } catch (const HeadlessStall& stall) {
    EXPECT_NE(std::string(stall.what()).find("after copy 1"), std::string::npos) << stall.what();
    EXPECT_NE(std::string(stall.what()).find("virtual time 5."), std::string::npos) << stall.what();
  }
}

// An event waiting for copy 3 when only one copy ever comes is also reported as a stall, so the
// loop does not wait forever.
TEST(Headless, AnEventWaitingForACopyThatNeverComesIsAStall) {
  Script script;
  script.afterCopy(3).type(" ");
  HeadlessPlatform p(script);
  ASSERT_EQ(p.openGameScreen(), 0);
  p.copyPage();
  EXPECT_THROW(while (p.readKey().empty()) p.sleepMs(10), HeadlessStall);
}

// inject applies an event at once, with no script and no copy needed. A move sets the pointer
// position and leaves no buttons down.
TEST(Headless, InjectedEventsApplyAtOnce) {
  HeadlessPlatform p;
  ScriptEvent move;
  move.kind = ScriptEvent::Kind::kMove;
  move.x = 12;
  move.y = 34;
  p.inject(move);
  const MouseState m = p.pollMouse();
  EXPECT_EQ(m.x, 12);
  EXPECT_EQ(m.y, 34);
  EXPECT_EQ(m.buttons, 0);
}

// Letters map to scan codes without regard to case. Digits, space, Escape (27), Enter (13) and
// slash have codes too, while a byte above 127 has none and gives 0.
TEST(Keys, ScanCodesOfTypedCharacters) {
  struct Case {
    char c;
    int code;
  };
  for (Case k : {Case{'q', scan::kQ}, Case{'Q', scan::kQ}, Case{'a', scan::kA}, Case{'z', scan::kZ},
                 Case{'1', 0x02}, Case{'0', 0x0B}, Case{' ', scan::kSpace}, Case{'p', 0x19},
                 Case{'x', 0x2D}, Case{'c', 0x2E}, Case{'m', 0x32}, Case{27, scan::kEsc},
                 Case{13, scan::kEnter}, Case{'/', scan::kSlash}, Case{'\x80', 0}}) {
    EXPECT_EQ(scancodeForChar(k.c), k.code) << int(k.c);
  }
}

// The report puts the error number, its name, the line and the procedure inside wedgora::...()
// into one message. An empty procedure name still gives wedgora::().
TEST(RuntimeError, ReportBytes) {
  EXPECT_EQ(runtimeErrorReport(6, 42, "CHKZONE"),
            "\nAborting due to runtime error 6 (out of bounds array access) at line 42 of "
            "wedgora::CHKZONE()\n\n");
  EXPECT_EQ(runtimeErrorReport(1, 7, ""),
            "\nAborting due to runtime error 1 (illegal function call) at line 7 of "
            "wedgora::()\n\n");
  EXPECT_EQ(runtimeErrorReport(7, 1, "SCREENDIM"),
            "\nAborting due to runtime error 7 (null pointer access) at line 1 of "
            "wedgora::SCREENDIM()\n\n");
  // The buffer holds 1024 characters; a long name is cut, never overrun.
  EXPECT_EQ(runtimeErrorReport(6, 1, std::string(5000, 'n').c_str()).size(), 1023u);
}

// ProcedureScope sets the current procedure name when it is built and restores the previous name
// when it ends, so nested scopes behave like a stack. Outside every scope, the name is empty.
TEST(RuntimeError, ProcedureScopesNestAndRestore) {
  EXPECT_STREQ(currentProcedure(), "");
  {
    ProcedureScope outer("CHKZONE");
    {
      ProcedureScope inner("CIRC");
      EXPECT_STREQ(currentProcedure(), "CIRC");
    }
    EXPECT_STREQ(currentProcedure(), "CHKZONE");
  }
  EXPECT_STREQ(currentProcedure(), "");
}

// Adding 3 to __LINE__ lands on the runtimeError call inside failInside. Moving any line between
// here and that call breaks the expected message.
constexpr int kFailLine = __LINE__ + 3;
void failInside() {
  ProcedureScope scope("SHOWSEG");
  runtimeError(kIllegalFunctionCall);
}

// runtimeError writes the report and exits with the error number as its exit code. EXPECT_EXIT
// matches stderr as a regular expression, which is why the parentheses are escaped.
TEST(RuntimeErrorDeathTest, ExitsWithTheErrorNumberAndTheCallersLine) {
  const int line = kFailLine;
  const std::string expected =
      "\nAborting due to runtime error 1 \\(illegal function call\\) at line " +
      std::to_string(line) + " of wedgora::SHOWSEG\\(\\)\n\n";
  EXPECT_EXIT(failInside(), ::testing::ExitedWithCode(1), expected);
}

// Table<int, 7> accepts indexes 0 to 6 and returns zero-initialised values for them. Index -1 or 7
// exits with error 6, naming the line of the access and the enclosing scope's procedure.
TEST(RuntimeErrorDeathTest, CheckedTableNamesTheLineOfTheAccess) {
  auto access = [](int i) {
    ProcedureScope scope("BOX");
    Table<int, 7> table;
    return table[i];
  };
  // Subtracting 2 gives the line of return table[i], which is the line the report must name.
  const int line = __LINE__ - 2;
  EXPECT_EQ(access(0), 0);
  EXPECT_EQ(access(6), 0);
  for (int bad : {-1, 7}) {
    EXPECT_EXIT(access(bad), ::testing::ExitedWithCode(6),
                "runtime error 6 \\(out of bounds array access\\) at line " + std::to_string(line) +
                    " of wedgora::BOX\\(\\)\n\n$");
  }
}

}  // namespace
}  // namespace wedgora
