// Plays a scripted frame of the game on the headless backend and writes the picture it
// presents, for tools/colour_aid_check.py: colour_aid_page on|off OUT.ppm
//
// Four board pies each hold one colour (red, green, cyan, amber) in five slots, the sixth slot
// empty; the other two pies and the centre pie hold a mix; Freeze is available. With "on", F2
// switches the colour-vision aid on before the frame. The picture goes to OUT.ppm (binary, 8
// bits per channel); standard output names a point inside a wedge of each look, between the wedge's
// tip and its mark: "look NAME X Y", for red, green, cyan, amber and empty.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/state.h"
#include "game/wedgora.h"
#include "platform/headless.h"
#include "support/ppm.h"

namespace {

using namespace wedgora;

constexpr std::int32_t kBoard[7][7] = {
    {},
    {0, 1, 1, 1, 1, 1, 0},  // top: red
    {0, 2, 2, 2, 2, 2, 0},  // upper left: green
    {0, 3, 3, 3, 3, 3, 0},  // upper right: cyan
    {0, 4, 4, 4, 4, 4, 0},  // lower left: amber
    {0, 1, 2, 3, 4, 0, 0},  // lower right: one of each
    {0, 0, 4, 0, 3, 0, 2},  // bottom
};
constexpr int kCapturedCopy = 3;  // the second frame of the game

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "on") != 0 && std::strcmp(argv[1], "off") != 0)) {
    std::fprintf(stderr, "usage: %s on|off OUT.ppm\n", argc > 0 ? argv[0] : "colour_aid_page");
    return 2;
  }
  const bool aid = std::strcmp(argv[1], "on") == 0;

  Script script;
  script.afterCopy(1).tap(Key::of(' '));  // start a game from the title box
  if (aid) script.tap(Key::extended(scan::kF2));
  script.afterCopy(kCapturedCopy).tap(Key::of('q'));
  HeadlessOptions options;
  options.stallSeconds = 1.0;
  HeadlessPlatform platform(script, options);

  Page captured;
  platform.onCopy = [&](const Page&, int copy) {
    if (copy == kCapturedCopy) captured = platform.presentedPicture();
  };
  GameState board;
  GameHooks hooks;
  hooks.onNewGame = [&](GameState& s) {
    for (int p = 1; p <= 6; ++p) {
      for (int slot = 1; slot <= 6; ++slot) s.pies[p].segments[slot] = kBoard[p][slot];
    }
    s.nextColour = 2;
    s.nextSlot = 3;
    s.freezeState = kPowerAvailable;
    board = s;
  };
  // The run ends when its script is spent: the game-over screen waits for a key that never
  // comes.
  try {
    runWedgora(platform, hooks);
  } catch (const HeadlessStall&) {
  }
  if (captured.pixels.empty() || !test::writePpm(argv[2], captured)) {
    std::fprintf(stderr, "colour_aid_page: could not write %s\n", argv[2]);
    return 1;
  }
  // Slot 1 points up from the pie's centre: its tip is 5 pixels up, its mark some 25 beyond.
  const char* names[] = {"", "red", "green", "cyan", "amber"};
  for (int pie = 1; pie <= 4; ++pie) {
    std::printf("look %s %d %d\n", names[pie], board.pies[pie].x, board.pies[pie].y - 17);
  }
  // Slot 6 of the top pie is empty; it points up and to the right.
  std::printf("look empty %d %d\n", board.pies[1].x + 14, board.pies[1].y - 8);
  return 0;
}
