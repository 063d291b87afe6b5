// The game's state: the board pies and every variable of the main program, in one plain struct.
#pragma once

#include <cstdint>
#include <string>

#include "draw/board.h"
#include "draw/layout.h"
#include "platform/table.h"
#include "ui/box.h"
#include "ui/frame_rate.h"
#include "ui/messbox.h"

namespace wedgora {

struct GameState {
  Table<Pie, 7> pies;  // pies 1..6 are the board; record 0 is unused

  std::int32_t score = 0;
  std::int32_t hiScore = 0;
  std::int32_t lives = 0;
  std::int32_t level = 1;
  std::int32_t colourCount = 3;
  std::int32_t turnFrames = 0;
  std::int32_t countdown = 0;
  std::int32_t nextColour = 0;
  std::int32_t nextSlot = 0;
  std::int32_t pointMultiplier = 1;
  std::int32_t clearState = 0;
  std::int32_t freezeState = 0;
  std::int32_t doubleState = 0;
  std::int32_t freezeFrames = 0;
  std::int32_t doubleFrames = 0;
  std::int32_t previousColour = 0;
  std::int32_t previousSlot = 0;
  std::int32_t buttonHeld = 0;
  std::int32_t clickPending = 0;
  bool escHeld = false;
  std::string lastKey;
  std::int32_t screenWidth = 640;
  std::int32_t screenHeight = 480;
  std::int32_t centreX = 320;
  BoardLayout layout = boardLayout(640, 480);  // worked out from the screen at start-up
  double framePeriod = kFramePeriod;
  double frameStart = 0.0;

  MessageBoxSpec titleBox;
};

}  // namespace wedgora
