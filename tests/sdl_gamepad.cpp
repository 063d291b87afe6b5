// The desktop's gamepads through SDL, with SDL's virtual joystick standing in for a real one:
// a game on the headless backend whose gamepads come from SDL's game controller API, plugged
// in mid-game, moving the selection, placing a segment, and pausing the game when unplugged.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "game/rules.h"
#include "game/wedgora.h"
#include "platform/headless.h"
#include "platform/sdl/sdl_gamepad.h"

namespace wedgora {
namespace {

// The headless twin with its gamepads read from SDL, as the window does in its event pump.
class PadPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  SdlGamepads pads;
  std::function<void()> onPump;

 protected:
  void pumpEvents() override {
    HeadlessPlatform::pumpEvents();
    if (onPump) onPump();
    SDL_Event event;
    while (SDL_PollEvent(&event)) pads.handle(event);
    gamepadSampled(pads.sample());
  }
};

// A virtual controller with the standard layout's buttons and axes.
struct VirtualPad {
  VirtualPad() {
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device >= 0) joystick = SDL_JoystickOpen(device);
  }
  void set(SDL_GameControllerButton button, bool down) const {
    SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
  }
  void unplug() {
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
  }
  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST(SdlGamepad, PluggedMidGameItMovesPlacesAndUnpluggedItPauses) {
  // SDL_JoystickAttachVirtual came with SDL 2.0.14.
  SDL_version linked;
  SDL_GetVersion(&linked);
  ASSERT_TRUE(SDL_VERSIONNUM(linked.major, linked.minor, linked.patch) >= SDL_VERSIONNUM(2, 0, 14));
  ASSERT_EQ(SDL_Init(0), 0);
  Script script;
  script.afterCopy(1).type(" ");  // start from the title box with the keyboard
  PadPlatform platform(script);
  ASSERT_TRUE(platform.pads.start());

  std::optional<VirtualPad> pad;
  std::vector<GameState> frames;
  int pausedCopies = 0;  // copies of the pause screen: copies that are no frame of play
  int frameAtUnplug = 0;
  // Each step is taken once the frames reach its number.
  GameHooks hooks;
  hooks.onFrame = [&](const GameState& state) {
    frames.push_back(state);
    const int f = int(frames.size());
    if (f == 3) pad.emplace();  // plugged in mid-game
    if (!pad || pad->device < 0) return;
    if (f == 6) pad->set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);  // selects the first pie
    if (f == 7) pad->set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    if (f == 8) pad->set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);  // down: the bottom pie
    if (f == 9) pad->set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    if (f == 10) pad->set(SDL_CONTROLLER_BUTTON_A, true);  // places there
    if (f == 11) pad->set(SDL_CONTROLLER_BUTTON_A, false);
    if (f == 14) {
      pad->unplug();
      frameAtUnplug = f;
    }
  };
  int quitTaps = 0;
  platform.onPump = [&] {
    // The title was copy 1 and each frame one more, so a copy beyond them is the pause's.
    if (pausedCopies == 0 && platform.copies() == int(frames.size()) + 2) {
      ++pausedCopies;
      platform.inject({ScriptEvent::Kind::kKeyDown, 0, 0, Key::of('a')});  // any key resumes
    }
    // Two frames after the pause, q ends the game.
    if (pausedCopies > 0 && frames.size() > std::size_t(frameAtUnplug) + 2 && quitTaps < 1) {
      platform.inject({ScriptEvent::Kind::kKeyDown, 0, 0, Key::of('q')});
      ++quitTaps;
    }
  };
  // After q the game-over screen waits for a key that never comes: the stall guard ends it.
  try {
    runWedgora(platform, hooks);
  } catch (const HeadlessStall&) {
  }
  SDL_Quit();

  ASSERT_TRUE(pad && pad->device >= 0) << SDL_GetError() << ", frames " << frames.size();
  ASSERT_GE(frames.size(), 13u);
  // Two downs: the first selects the top pie, the second goes down to the bottom pie.
  EXPECT_EQ(platform.selectedTarget(), 5);
  int placedFrame = 0;
  for (std::size_t f = 1; f < frames.size() && placedFrame == 0; ++f) {
    for (int slot = 1; slot <= 6; ++slot) {
      if (frames[f].pies[6].segments[slot] != 0) {
        placedFrame = int(f) + 1;
        EXPECT_EQ(slot, frames[f - 1].nextSlot);
        EXPECT_EQ(frames[f].pies[6].segments[slot], frames[f - 1].nextColour);
      }
    }
  }
  EXPECT_GE(placedFrame, 11);
  EXPECT_LE(placedFrame, 13);
  EXPECT_EQ(pausedCopies, 1);  // unplugging paused the game once
}

}  // namespace
}  // namespace wedgora
