// The modal message box: drawn once over the work page, then answered by a key or a click.
#include "ui/messbox.h"

#include "draw/layout.h"
#include "draw/palette.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/runtime_error.h"
#include "ui/input_rules.h"

namespace wedgora {

namespace {

using palette::kBackdropGrey;
using palette::kBlack;
using palette::kBlue;
using palette::kRed;
using palette::kYellow;

// The box stands on the game's 640 x 480 screen, whatever the box's own place.
const BoardLayout& screenLayout() {
  static const BoardLayout layout = boardLayout(Platform::kScreenWidth, Platform::kScreenHeight);
  return layout;
}

// Centred lines are centred on the screen.
void drawCentred(Platform& platform, std::int32_t row, const std::string& text) {
  checkText(platform.text(centredTextLeft(screenLayout().centreX, text.size()), row, text));
}

void drawBox(Platform& platform, const MessageBoxSpec& box) {
  // The band spans the screen's width and leaves the score line and the bottom band in view.
  const BoxPlace& panel = screenLayout().panel;
  platform.setColour(kBackdropGrey, 0, kForegroundOnly);
  platform.box(panel.left, panel.top, panel.right, panel.bottom, true);
  platform.setColour(kBlue, 0, kForegroundOnly);
  platform.box(box.x, box.y, box.x + box.width, box.y + box.height, true);
  platform.setColour(kBlack, 0, kForegroundOnly);
  platform.box(box.x + 3, box.y + 3, box.x + box.width - 3, box.y + box.height - 3, true);

  // Line i stands i line pitches below the first, the body lines one pitch lower still;
  // 17 and 20 are never drawn.
  const std::int32_t top = box.y + 6;
  const auto row = [top](std::size_t i) { return top + kLinePitch * std::int32_t(i); };
  platform.setColour(kRed, 0, kForegroundOnly);
  for (std::size_t i : {0, 1, 18, 19}) drawCentred(platform, row(i), box.lines[i]);
  platform.setColour(kYellow, 0, kForegroundOnly);
  for (std::size_t i = 2; i <= 16; ++i) {
    const std::string& line = box.lines[i];
    if (line.empty()) continue;
    checkText(platform.text(box.x + 10, row(i + 1), line));
  }
}

}  // namespace

std::int32_t MESSBOX(Platform& platform, const MessageBoxSpec& box) {
  ProcedureScope scope("MESSBOX");
  drawBox(platform, box);

  // Keys typed before the box came up do not answer it; a button or Esc already held does,
  // when it is let go.
  drainKeys(platform);
  platform.copyPage();

  std::int32_t answer = 0;
  bool escLatch = false;
  bool buttonLatch = false;
  while (answer < kAnswerStart) {
    const MouseState mouse = platform.pollMouse();
    const std::string raw = platform.readKey();
    const std::string key = lowerCase(raw);
    if (key == " ") answer = kAnswerStart;
    if (key == "q") answer = kAnswerQuit;
    if (escReleased(platform, escLatch)) answer = kAnswerQuit;
    // The close request is compared as it came: lower-casing would turn the Left arrow
    // (255, 'K') into it.
    if (raw == closeRequestKey()) answer = kAnswerQuit;
    // A failed poll tells nothing about the button, and the latch keeps its value.
    const bool leftDown = (mouse.buttons & 1) != 0;
    if (mouse.result == 0 &&
        latchRelease(buttonLatch, leftDown, [leftDown] { return !leftDown; })) {
      answer = kAnswerStart;
    }
    platform.sleepMs(1);
  }
  return answer;
}

}  // namespace wedgora
