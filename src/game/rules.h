// The rules of play as small functions of the game state: the board layout, the new game, the
// deal, the turn timer, the click latch, placement, completion, levels, colours and the powers.
//
// None of them draws or reads input: the frame loop feeds them what it polled, so each rule can
// be run and checked on a plain GameState.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "draw/layout.h"
#include "game/sounds.h"
#include "game/state.h"
#include "platform/coordinates.h"
#include "platform/pointer_free.h"

namespace wedgora {

// A uniform random number r with 0 <= r < 1; the game passes the platform's generator.
using RandomDraw = std::function<double()>;

inline constexpr std::int32_t kFirstTurnFrames = 90;  // 3 seconds at 30 frames per second
inline constexpr std::int32_t kShortestTurnFrames = 30;
inline constexpr std::int32_t kPowerFrames = 750;  // a running power lasts 25 seconds
inline constexpr std::int32_t kStartingLives = 10;
inline constexpr std::int32_t kWideColourScore = 600;  // past this score amber is dealt too

// Pies whose one-colour completion grants a power.
inline constexpr int kClearPie = 1;
inline constexpr int kFreezePie = 4;
inline constexpr int kDoublePie = 5;

// Where the buttons start in the list of click targets, after the six pies.
inline constexpr int kFirstButtonTarget = 6;

// The game's click targets for play without a pointer, as the layer takes them: the centres
// of the six board pies in their order, then of the Clear, Freeze and x2 buttons.
std::vector<TargetPoint> clickTargets(const GameState& state);

// floor(r * count) + 1: a code from 1 to count.
std::int32_t randomCode(const RandomDraw& random, std::int32_t count);

// Works the board's layout out from the queried screen size and places the six board pies.
void layOutBoard(GameState& state);

// Everything a new game starts from: empty pies, the first segment, ten lives, level 1.
void newGameReset(GameState& state, const RandomDraw& random);

// Replaces the next segment with one that differs from it in colour and in slot.
void deal(GameState& state, const RandomDraw& random);

// Which of the turn's warning ticks sounds with this many frames left: 0, 1 and 2 at 30, 20 and
// 10 frames (each higher than the one before), -1 at any other count. The ticks sound only in a
// turn longer than 30 frames.
int warningTick(std::int32_t framesLeft);

// Counts the turn down, unless Freeze runs, and on expiry deals a new segment at a life's cost.
void runTurnTimer(GameState& state, const RandomDraw& random, const Announce& announce = {});

// Turns one mouse poll's button mask into the click latch: a click is the release of the left
// button, taken when no button at all is down any more.
void latchMouseButtons(GameState& state, int buttons);

// Drops the next segment into its slot of pie 1..6 if that slot is empty, scores it and deals
// the next one. Returns whether the segment was placed.
bool placeSegment(GameState& state, int pie, const RandomDraw& random,
                  const Announce& announce = {});

// Scores and empties every full pie; a one-colour pie also gives a life and maybe a power.
void completePies(GameState& state, const Announce& announce = {});

// Raises the level by one when the score has passed level x 100, shortening the turn.
void raiseLevel(GameState& state, const Announce& announce = {});

// Brings amber into the deal once the score has passed 600.
void widenColours(GameState& state);

// Starts the power that `lastKey` asks for, if it is available.
void activateBonus(GameState& state, const Announce& announce = {});

// Counts the running powers down and ends them.
void runBonusTimers(GameState& state, const Announce& announce = {});

}  // namespace wedgora
