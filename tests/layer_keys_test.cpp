// The keys the layer keeps for itself (M for sound, F2 for the colour-vision aid, F1 for the
// settings panel, F11 and Alt+Enter for fullscreen), which the game never sees.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/layer_keys.h"

namespace wedgora {
namespace {

TEST(LayerKeys, TheLayerKeepsFullscreenTheColourAidAndSoundAndLeavesTheRest) {
  struct Case {
    const char* name;
    LayerKeyPress press;
    LayerAction action;
  };
  const Case cases[] = {
      {"F11", {scan::kF11, extendedKey(scan::kF11), 0}, LayerAction::kFullscreen},
      {"F11 with Shift",
       {scan::kF11, extendedKey(scan::kF11), kModShift},
       LayerAction::kFullscreen},
      {"Alt+Enter", {scan::kEnter, "\r", kModAlt}, LayerAction::kFullscreen},
      {"Enter", {scan::kEnter, "\r", 0}, LayerAction::kNone},
      {"m", {scancodeForChar('m'), "m", 0}, LayerAction::kSound},
      {"M with Shift", {scancodeForChar('m'), "M", kModShift}, LayerAction::kSound},
      // On a French layout the letter M sits where a US keyboard has the semicolon.
      {"m on another layout", {scan::kSemicolon, "m", 0}, LayerAction::kSound},
      {"the key of M typing another letter", {scancodeForChar('m'), ",", 0}, LayerAction::kNone},
      {"Ctrl+M", {scancodeForChar('m'), "\r", kModCtrl}, LayerAction::kNone},
      {"Alt+M", {scancodeForChar('m'), "m", kModAlt}, LayerAction::kNone},
      {"Meta+M", {scancodeForChar('m'), "m", kModMeta}, LayerAction::kNone},
      {"F2", {scan::kF2, extendedKey(scan::kF2), 0}, LayerAction::kColourAid},
      {"Ctrl+F2", {scan::kF2, extendedKey(scan::kF2), kModCtrl}, LayerAction::kColourAid},
      {"F1", {scan::kF1, extendedKey(scan::kF1), 0}, LayerAction::kPanel},
      {"Shift+F1", {scan::kF1, extendedKey(scan::kF1), kModShift}, LayerAction::kPanel},
      {"F10", {scan::kF10, extendedKey(scan::kF10), 0}, LayerAction::kNone},
      {"q", {scancodeForChar('q'), "q", 0}, LayerAction::kNone},
      {"Esc", {scan::kEsc, "\x1b", 0}, LayerAction::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(layerKeyAction(c.press), c.action) << c.name;
}

TEST(LayerKeys, KeptKeysReachNeitherTheQueueNorTheHeldKeyTable) {
  const Key altEnter{"\r", scan::kEnter, kModAlt};
  const Key f11 = Key::extended(scan::kF11);
  const Key m = Key::of('m');
  const Key f2 = Key::extended(scan::kF2);
  Script script;
  script.press(f11).press(altEnter).press(m).press(f2);
  HeadlessPlatform platform(script);
  ASSERT_EQ(platform.openScreen(18, 24, 2, 0, 0), 0);
  EXPECT_EQ(platform.readKey(), "");
  for (const Key& k : {f11, altEnter, m, f2}) {
    EXPECT_FALSE(platform.keyHeld(k.scancode)) << k.text;
  }
  EXPECT_EQ(platform.fullscreenToggles(), 2);
  EXPECT_FALSE(platform.soundOn());
  EXPECT_TRUE(platform.colourAidOn());

  // Their releases are kept too; Enter without Alt presses at the selected target instead
  // (pointer_free_test), and switches nothing.
  platform.inject({ScriptEvent::Kind::kKeyUp, 0, 0, altEnter});
  platform.inject({ScriptEvent::Kind::kKeyDown, 0, 0, Key::enter()});
  EXPECT_EQ(platform.readKey(), "");
  EXPECT_EQ(platform.fullscreenToggles(), 2);
}

}  // namespace
}  // namespace wedgora
