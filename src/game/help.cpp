// The help the settings panel shows: the controls, the rules in brief, and what the
// colour-vision aid's marks and the captions mean. The layer draws these pages and knows
// nothing of what they say.
#include "game/help.h"

namespace wedgora {

// The numbers and keys in this text are written out by hand, not read from the rules, so changing
// a rule means changing its line here too: 10 lives is kStartingLives; 3 seconds down to 1 is
// kFirstTurnFrames 90 and kShortestTurnFrames 30 at 30 frames a second; 25 seconds is kPowerFrames
// 750; 600 is kWideColourScore; the top, lower-left and lower-right pies are kClearPie, kFreezePie
// and kDoublePie; C, Z and X are the keys activateBonus reads.
std::vector<HelpPage> helpPages() {
  // Each page is a title and its lines, and a fresh copy is built on every call. The lines come
  // wrapped by hand: a line starting with two spaces carries on the item above it, and one
  // starting with four is an entry of the list above it.
  return {
      {"Controls",
       {"Mouse: click a pie to place the segment; click a green button to use",
        "  its power. Space or a click starts a game on the title.",
        "Keys: C Clear, Z Freeze, X x2. P or Space pauses, any key resumes.",
        "  Q ends the game; so does Esc, when released. Q or Esc on the title", "  quits.",
        "Always at hand: F1 this panel, F2 the colour-vision aid, M sound,",
        "  F11 or Alt+Enter fullscreen.",
        "In this panel: Up/Down choose, Left/Right or Enter change; a click",
        "  changes the entry under it. F1, Esc or Close go back to the game",
        "  exactly where it was: its time stood still.",
        "Touch (browser): tap a pie or a green button; Pause, Space and Quit",
        "  beside the picture type those keys; Settings opens this panel.",
        "Without a mouse: 1-6 select a pie, the arrows move to the nearest pie",
        "  or button, Enter presses there. Gamepad: D-pad or stick move, A",
        "  places, X Clear, Y Freeze, B x2, Start as Space, Back this panel."}},
      {"Rules",
       {"The centre pie shows the next segment: put it into the same slot",
        "  of a board pie. It scores a point for every segment of its colour",
        "  that pie then holds.",
        "The ring over the centre pie is the turn's timer. When it runs out",
        "  a new segment is dealt and a life is lost. You start with 10",
        "  lives; the game ends when none are left.",
        "A full pie scores 6 and empties. A full pie in one colour scores 12",
        "  and gives a life; three pies also make a power ready:",
        "  Clear (top pie, C) empties every pie, a point per segment;",
        "  Freeze (lower left, Z) stops the timer for 25 seconds;",
        "  x2 (lower right, X) counts every point double for 25 seconds.",
        "Every 100 points raise the level: the turn gets shorter, from 3",
        "  seconds down to 1. Past 600 points amber joins the colours."}},
      {"Marks and captions",
       {"The colour-vision aid shows the four colours in a palette that",
        "  stays apart for the common colour-vision deficiencies, and puts",
        "  a mark in every segment:", "    red: a dot, shown dark orange",
        "    green: a bar, shown strong blue", "    cyan: a ring, shown sky blue",
        "    amber: a cross, shown pale yellow",
        "  Empty slots stay plain; the game itself does not change.",
        "Captions write every sound as a line in the bottom band, for 2",
        "  seconds: \"Pie full\", \"Level 3\", \"Life lost\" and so on.",
        "Keep best between runs: the best score is kept for the next start.",
        "Settings are remembered: on the desktop in the file",
        "  ~/.config/wedgora/settings.ini, in the browser by the page."}},
  };
}

}  // namespace wedgora
