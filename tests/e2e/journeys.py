#!/usr/bin/env python3
"""End-to-end journeys: the real wedgora binary in a real X server, played like a player.

Usage: journeys.py BINARY [--only NAME ...] [--artefacts DIR] [--docs DIR] [--list]

Each journey starts its own Xvfb and game, asserts pixels and exit codes, and ends every process
it started. Screenshots and the game's stderr of a failed journey stay in the artefact folder,
which the output names. With --docs the title, play, pause, game-over and settings-panel
screenshots are copied there (that is how docs/*.png are refreshed).
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

from xdriver import (Game, WindowManager, Xvfb, destroy_window, end_process, set_auto_repeat,
                     tap_keycode, wait_for_window)

GROUND = 0x1E1E1E
BLUE = 0x0000FF
YELLOW = 0xFFFF00
GREEN = 0x00FF00
RING = 0x000064
EMPTY_SLOT = 0x0A0A0A
SEGMENT_COLOURS = {0xC80000: 1, 0x00C800: 2, 0x00C8C8: 3, 0xFFC800: 4}
PIES = [(320, 130), (220, 190), (420, 190), (220, 310), (420, 310), (320, 370)]
CENTRE = (320, 250)
# The four segment colours as the colour-vision aid shows them, and the colour of each mark.
AID_COLOURS = {0xB45000: 1, 0x1428FF: 2, 0x82DCFF: 3, 0xFFECAA: 4}
AID_MARKS = {1: 0xFFFFFF, 2: 0xFFFFFF, 3: 0x000000, 4: 0x000000}
# Where each slot's fill starts, from the pie's centre: the wedge's inside for sure.
SLOT_SEEDS = {1: (0, -25), 2: (-21, -13), 3: (-21, 13), 4: (0, 25), 5: (21, 13), 6: (21, -12)}


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def expect_pixel(picture, x, y, colour, what, scale=1):
    got = picture.pixel(x * scale, y * scale)
    check(got == colour, "%s: pixel (%d, %d) is %06X, expected %06X" % (what, x, y, got, colour))


def on_title(picture, scale=1):
    return (picture.pixel(120 * scale, 90 * scale) == BLUE and
            picture.pixel(123 * scale, 93 * scale) == 0 and
            picture.pixel(320 * scale, 60 * scale) == GROUND)


def on_board(picture, scale=1):
    # The ring shows between the pies, and pie 6's rim is there (blue, or yellow under the pointer).
    return (picture.pixel(430 * scale, 250 * scale) == RING and
            picture.pixel(371 * scale, 370 * scale) in (BLUE, YELLOW))


def segment_in(picture, centre, scale=1):
    """The (slot, colour code) of the one filled slot of a pie, or None when all look empty."""
    found = []
    for slot, (dx, dy) in SLOT_SEEDS.items():
        colour = picture.pixel((centre[0] + dx) * scale, (centre[1] + dy) * scale)
        if colour in SEGMENT_COLOURS:
            found.append((slot, SEGMENT_COLOURS[colour]))
    return found


def cell(picture, x, y):
    return [picture.pixel(x + dx, y + dy) for dy in range(16) for dx in range(8)]


def start(game):
    game.find_window()
    return game.wait_for(on_title, "the title box", label=None)


def start_playing(game, scale=1):
    game.key("space")
    return game.wait_for(lambda p: on_board(p, scale), "the board after space")


def fresh_turn(game, scale=1):
    """Waits for a screenshot in which the turn has at least half its time left (gauge green)."""
    return game.wait_for(lambda p: p.pixel(320 * scale, 195 * scale) == GREEN and on_board(p, scale),
                         "a turn with time left", timeout=6)


def end_game_and_quit(game):
    """From play: "q" ends the game, Space leaves the game-over screen, "q" quits with status 0."""
    game.key("q")
    game.wait_for(lambda p: not on_board(p), "the game-over screen")
    game.key("space")
    game.wait_for(on_title, "the title after the game")
    game.key("q")
    check(game.wait_exit() == 0, "quit did not exit 0")


# --- the journeys ---

def journey_start_up(game):
    game.find_window()
    check(game.window_name() == "Wedgora v1.01 (26/10/2022) - wedgora.example/1",
          "window title is %r" % game.window_name())
    check(game.geometry()[2:] == (640, 480), "window size is %r" % (game.geometry()[2:],))
    icon = subprocess.run(["xprop", "-id", game.window, "_NET_WM_ICON"], env=game.env,
                          capture_output=True, text=True).stdout
    check("Icon (64 x 64)" in icon, "the window has no 64-pixel icon: %r" % icon[:200])
    picture = game.wait_for(on_title, "the title box", label="title")
    for x in (0, 320, 639):
        for y in (30, 60, 89, 391, 450):
            expect_pixel(picture, x, y, GROUND, "band")
    for x, y in ((120, 90), (520, 390), (122, 200), (518, 100), (300, 92)):
        expect_pixel(picture, x, y, BLUE, "rim")
    for x, y in ((123, 93), (517, 387), (140, 380)):
        expect_pixel(picture, x, y, 0, "panel")
    expect_pixel(picture, 200, 5, 0x000032, "top band row 5")
    expect_pixel(picture, 200, 24, 0x0000F0, "top band row 24")
    expect_pixel(picture, 200, 479, 0x00000A, "bottom band row 479")
    expect_pixel(picture, 200, 456, 0x0000F0, "bottom band row 456")
    # The labels above reach into the values' cells: compare the values' yellow pixels only.
    score = [p == YELLOW for p in cell(picture, 0, 12)]
    best = [p == YELLOW for p in cell(picture, 632, 12)]
    check(any(score) and score == best, "score and best score are not both 0")
    game.key("q")
    check(game.wait_exit() == 0, "quit from the title did not exit 0")


def journey_play(game):
    start(game)
    start_playing(game)
    picture = game.wait_for(on_board, "the board", label="play")
    expect_pixel(picture, 320, 75, RING, "bar under the Clear button")
    expect_pixel(picture, 270, 50, BLUE, "Clear button rim")
    picture = fresh_turn(game)
    nxt = segment_in(picture, CENTRE)
    check(len(nxt) == 1, "the centre pie shows %r" % nxt)
    slot, colour = nxt[0]
    game.click(*PIES[0])
    after = game.wait_for(lambda p: segment_in(p, PIES[0]), "a segment in the top pie")
    check(segment_in(after, PIES[0]) == [(slot, colour)],
          "placed %r, expected %r" % (segment_in(after, PIES[0]), (slot, colour)))
    new = segment_in(after, CENTRE)
    check(len(new) == 1 and new[0][0] != slot and new[0][1] != colour,
          "the new segment %r does not differ from the placed %r" % (new, (slot, colour)))
    end_game_and_quit(game)


def journey_hover(game):
    start(game)
    start_playing(game)
    game.move(*PIES[1])
    game.wait_for(lambda p: p.pixel(PIES[1][0] + 50, PIES[1][1]) == YELLOW, "the hover rim")
    # Out of the window and back over another pie, with no button: that is no click.
    game.move_to_screen(1500, 1100)
    game.wait_for(lambda p: p.pixel(PIES[1][0] + 50, PIES[1][1]) == BLUE,
                  "the hover rim gone with the pointer out of the window")
    game.move(*PIES[2])
    picture = game.wait_for(lambda p: p.pixel(PIES[2][0] + 50, PIES[2][1]) == YELLOW,
                            "the hover rim on the other pie")
    check(picture.pixel(PIES[1][0] + 50, PIES[1][1]) == BLUE, "the first pie stayed lit")
    game.stays(no_segments, "a segment was placed without a click", 0.3)
    game.key("q")
    game.wait_for(lambda p: not on_board(p), "the game-over screen")


def journey_pause(game):
    start(game)
    start_playing(game)
    game.key("p")
    picture = game.wait_for(lambda p: p.pixel(320, 130) == GROUND and p.pixel(320, 420) == GROUND,
                            "the pause box", label="pause")
    check(any(picture.pixel(x, 246) == YELLOW for x in range(252, 388)), "no pause text")
    for x in (0, 639):
        expect_pixel(picture, x, 30, GROUND, "pause box top row")
        expect_pixel(picture, x, 450, GROUND, "pause box bottom row")
    expect_pixel(picture, 200, 5, 0x000032, "top band kept")
    expect_pixel(picture, 200, 460, 0x0000C8, "bottom band kept")
    # F11 belongs to the window, not the game: the game stays paused, fullscreen (a bare X
    # server: the whole screen) and back.
    game.key("F11")
    game.wait_for(lambda p: (p.width, p.height) == game.xvfb.size and whole_pause_box(p),
                  "the pause box fullscreen")
    game.key("F11")
    game.wait_for(lambda p: (p.width, p.height) == (640, 480) and paused(p),
                  "the pause box in the 640x480 window again")
    game.key("a")
    game.wait_for(on_board, "the board after the pause")
    game.key("q")
    game.wait_for(lambda p: not on_board(p), "the game-over screen")


def journey_game_over(game):
    start(game)
    zero = cell(game.screenshot(), 0, 12)
    start_playing(game)
    picture = fresh_turn(game)
    game.click(*PIES[0])
    game.wait_for(lambda p: segment_in(p, PIES[0]), "a placed segment")
    game.key_down("Escape")
    game.stays(on_board, "holding Esc ended the game", 0.5)
    game.key_up("Escape")
    picture = game.wait_for(lambda p: p.pixel(430, 250) == RING >> 1, "the dimmed game-over screen",
                            label="gameover")
    check(any(picture.pixel(x, 246) == YELLOW for x in range(284, 356)), "no Game Over text")
    game.key("q", "p", "Tab")
    game.stays(lambda p: p.pixel(430, 250) == RING >> 1, "q, p or Tab left the game-over screen",
               0.3)
    game.key("space")
    picture = game.wait_for(on_title, "the title after game over")
    check(cell(picture, 0, 12) != zero, "the title does not show the game's score")
    check(cell(picture, 632, 12) != zero, "the title does not show the new best score")
    game.key("q")
    check(game.wait_exit() == 0, "quit did not exit 0")


def journey_keys_on_the_title(game):
    """Arrow, navigation and function keys never quit the title box; a capital Q does. (Enter
    is a click at the selected target there, and starts a game; F1 opens the settings panel.)"""
    start(game)
    game.key("Left", "Right", "Up", "Down", "Home", "End", "Prior", "Next", "Insert", "Delete",
             "F10", "F12", "Tab", "BackSpace", "a")
    game.stays(on_title, "an extended key quit the title box or took it away", 0.5)
    game.key("shift+q")
    check(game.wait_exit() == 0, "Q did not quit with 0")


def journey_close_button(game):
    start(game)
    start_playing(game)
    game.close_request()
    game.stays(on_board, "the close button ended a game in play or left the board", 0.5)
    game.key("q")
    game.wait_for(lambda p: not on_board(p), "the game-over screen")
    game.key("space")
    game.wait_for(on_title, "the title")
    game.close_request()
    check(game.wait_exit() == 0, "the close button on the title did not exit 0")


def journey_resized(game):
    small = start(game)
    game.xdotool("windowmove", game.window, "0", "0")
    game.xdotool("windowsize", game.window, "1280", "960")
    big = game.wait_for(lambda p: p.width == 1280 and p.height == 960 and on_title(p, 2),
                        "the doubled title")
    for y in range(0, 480, 3):
        for x in range(0, 640, 3):
            want = small.pixel(x, y)
            for dy in (0, 1):
                for dx in (0, 1):
                    got = big.pixel(2 * x + dx, 2 * y + dy)
                    check(got == want, "doubled pixel (%d, %d) is %06X, page has %06X" %
                          (2 * x + dx, 2 * y + dy, got, want))
    start_playing(game, 2)
    picture = fresh_turn(game, 2)
    slot, colour = segment_in(picture, CENTRE, 2)[0]
    game.click(PIES[3][0] * 2 + 1, PIES[3][1] * 2 + 1)
    after = game.wait_for(lambda p: segment_in(p, PIES[3], 2), "a segment in the clicked pie")
    check(segment_in(after, PIES[3], 2) == [(slot, colour)], "the wrong segment was placed")
    for other in (0, 1, 2, 4, 5):
        check(segment_in(after, PIES[other], 2) == [], "the click landed on pie %d" % (other + 1))
    game.key("q")


def ended_by(signal_number):
    def journey(game):
        start(game)
        start_playing(game)
        game.proc.send_signal(signal_number)
        started = time.time()
        code = game.wait_exit(timeout=1)
        check(code == -signal_number, "signal %d gave status %r" % (signal_number, code))
        check(time.time() - started < 1, "signal %d took over a second" % signal_number)
    return journey


def ended_by_while_display_hangs(signal_number):
    """The display server stops answering (a stalled compositor, a dead ssh -X link): the
    signal still ends the game within a second, and by that signal."""
    def journey(game):
        start(game)
        start_playing(game)
        game.xvfb.proc.send_signal(signal.SIGSTOP)
        try:
            game.wait_blocked_on_display()
            game.proc.send_signal(signal_number)
            started = time.time()
            code = game.wait_exit(timeout=1.5)
            check(code == -signal_number, "signal %d gave status %r" % (signal_number, code))
            check(time.time() - started < 1.5, "signal %d took %.1f s" %
                  (signal_number, time.time() - started))
        finally:
            game.xvfb.proc.send_signal(signal.SIGCONT)
    return journey


def ends_with_one_line(game, what, started):
    """The game ends with status 1 within a second, saying on one line of its own what
    happened and on which display; nothing of Xlib's."""
    code = game.wait_exit(timeout=1.5)
    took = time.time() - started
    text = game.stderr_text()
    check(code == 1, "%s: exit status %r, stderr %r" % (what, code, text))
    check(took < 1, "%s: the game took %.1f s to end" % (what, took))
    check(text.count(b"\n") == 1 and text.endswith(b"\n") and text.startswith(b"wedgora: "),
          "%s: stderr is not one line of ours: %r" % (what, text))
    check(game.xvfb.display.encode() in text, "%s: %r does not name the display" % (what, text))
    return text


def journey_display_lost(game):
    start(game)
    start_playing(game)
    game.xvfb.proc.kill()
    ends_with_one_line(game, "the display server killed", time.time())


def journey_window_destroyed(game):
    start(game)
    start_playing(game)
    destroy_window(game.xvfb.display, int(game.window))
    ends_with_one_line(game, "the window destroyed by another program", time.time())


def page_place(w, h):
    """Where the page shows in a w x h window: at the largest whole factor that fits, or shrunk
    to fit, centred. Returns a function from page coordinates to the window's pixel showing
    them (the first, when a page pixel covers several)."""
    factor = min(w // 640, h // 480)
    if factor >= 1:
        width, height = 640 * factor, 480 * factor
    elif w * 480 <= h * 640:
        width, height = w, w * 480 // 640
    else:
        width, height = h * 640 // 480, h
    left, top = (w - width) // 2, (h - height) // 2
    return lambda x, y: (left - (-x * width // 640), top - (-y * height // 480))


def page_view(picture):
    """A function from page coordinates to the colour the window's picture shows there."""
    place = page_place(picture.width, picture.height)
    return lambda x, y: picture.pixel(*place(x, y))


def whole_pause_box(picture):
    """The pause box, whole and at the largest whole factor, centred in black."""
    at = page_view(picture)
    w, h = picture.width, picture.height
    letterboxed = (w, h) != (640 * (w // 640), 480 * (h // 480))
    corners = ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1))
    if letterboxed and any(picture.pixel(x, y) != 0 for x, y in corners):
        return False
    return ( at(320, 130) == GROUND and at(320, 420) == GROUND and
            at(0, 30) == GROUND and at(639, 450) == GROUND and at(200, 5) == 0x000032 and
            at(200, 460) == 0x0000C8 and any(at(x, 246) == YELLOW for x in range(252, 388)))


def fullscreen_and_back(game, screen):
    """F11 on the pause screen: the pause box is whole, either fullscreen (the screen's size,
    at the largest whole factor) or in the 640x480 window unchanged; F11 again gives the
    window back."""
    start(game)
    start_playing(game)
    game.key("p")
    game.wait_for(paused, "the pause box")
    game.key("F11")
    picture = game.wait_for(lambda p: (p.width, p.height) == screen and whole_pause_box(p),
                            "a whole pause box covering the %dx%d screen after F11" % screen,
                            label="fullscreen")
    size = (picture.width, picture.height)
    game.key("F11")
    game.wait_for(lambda p: (p.width, p.height) == (640, 480) and whole_pause_box(p),
                  "the 640x480 window back after F11 again")
    game.key("a")
    game.wait_for(on_board, "the board after the pause")
    game.key("q")
    game.wait_for(lambda p: not on_board(p), "the game-over screen")
    return size


def journey_fullscreen_without_window_manager(game):
    """On a bare X server the game makes the window cover the screen itself."""
    size = fullscreen_and_back(game, (1600, 1200))
    check(size == (1600, 1200), "F11 on a bare X server gave a %dx%d window" % size)


def journey_fullscreen(game):
    """Under a window manager (openbox), which gives the window the whole screen."""
    size = fullscreen_and_back(game, (1600, 1200))
    check(size == (1600, 1200), "F11 under a window manager gave a %dx%d window" % size)


def journey_small_screen(game):
    """On a screen too small for the decorated 640x480 window (under openbox), the window is
    placed and sized so that all of it, frame included, is on the screen, and the page shows
    shrunk to fit."""
    screen_w, screen_h = game.xvfb.size
    game.find_window()
    deadline = time.time() + 5
    while True:
        x, y, w, h = game.geometry()
        extents = subprocess.run(["xprop", "-id", game.window, "_NET_FRAME_EXTENTS"],
                                 env=game.env, capture_output=True, text=True).stdout
        found = re.findall(r"\d+", extents.split("=")[-1]) if "=" in extents else []
        if len(found) == 4:
            left, right, top, bottom = map(int, found)
            frame = (x - left, y - top, x + w + right, y + h + bottom)
            if frame[0] >= 0 and frame[1] >= 0 and frame[2] <= screen_w and frame[3] <= screen_h:
                break
        if time.time() > deadline:
            raise AssertionError("the window %r with frame extents %r is not all on the %dx%d "
                                 "screen" % ((x, y, w, h), found, screen_w, screen_h))
        time.sleep(0.1)
    check(w < 640 and h < 480, "the window is %dx%d" % (w, h))
    game.wait_for(lambda p: page_view(p)(320, 60) == GROUND and page_view(p)(140, 380) == 0,
                  "the title, shrunk")
    game.key("space")
    game.wait_for(lambda p: page_view(p)(430, 250) == RING, "the board, shrunk")
    # The pointer lands where the shrunk picture shows it: over a pie, that pie lights up.
    pie = PIES[1]
    game.move(*page_place(w, h)(*pie))
    game.wait_for(lambda p: page_view(p)(pie[0] + 50, pie[1]) == YELLOW, "the hover rim, shrunk")
    game.key("q")
    game.wait_for(lambda p: page_view(p)(430, 250) == RING >> 1, "the game-over screen, shrunk")


def no_segments(picture):
    return all(segment_in(picture, centre) == [] for centre in PIES)


def paused(picture):
    return picture.pixel(320, 130) == GROUND and picture.pixel(320, 420) == GROUND


def journey_desktop_events(game):
    """Hiding, showing, resizing and losing the focus, on every screen: the picture comes back
    right and none of it counts as a click. In play, hiding the window or taking the focus away
    pauses the game; a resize does not."""
    def hide_and_look_away(redrawn, what):
        game.hide_and_show()
        game.wait_for(redrawn, what + " after the window came back")
        game.focus_away()
        game.focus_back()

    def resize(redrawn, what):
        game.xdotool("windowsize", game.window, "800", "600")
        # At 800x600 the page shows 1:1, centred.
        game.wait_for(lambda p: (p.width, p.height) == (800, 600) and redrawn(p.crop(80, 60, 640, 480)),
                      what + " redrawn at 800x600")
        game.xdotool("windowsize", game.window, "640", "480")
        return game.wait_for(lambda p: (p.width, p.height) == (640, 480) and redrawn(p),
                             what + " after a resize")

    def disturb(redrawn, what):
        hide_and_look_away(redrawn, what)
        return resize(redrawn, what)

    start(game)
    game.xdotool("windowmove", game.window, "0", "0")
    disturb(on_title, "the title")
    start_playing(game)
    game.move(*PIES[0])  # resting over a pie, no button down
    game.hide_and_show()
    game.wait_for(paused, "the pause box after the window was hidden")
    game.focus_back()  # a bare X server gives the focus back to nobody
    game.key("a")
    game.wait_for(on_board, "the board after a key")
    game.focus_away()
    game.wait_for(paused, "the pause box after the focus went away", timeout=1.0)
    game.focus_back()
    game.key("a")
    before = game.wait_for(on_board, "the board after a key")
    picture = resize(on_board, "the board")
    check(no_segments(picture), "a window event placed a segment")
    game.wait_for(lambda p: p.raw != before.raw, "the game going on after a resize")
    game.key("p")
    game.wait_for(paused, "the pause box")
    disturb(paused, "the pause box")
    game.key("a")
    picture = game.wait_for(on_board, "the board after the pause")
    check(no_segments(picture), "a window event during the pause placed a segment")
    game.stays(lambda p: not paused(p), "looking away during the pause paused again", 0.3)
    game.key("q")
    dimmed = lambda p: p.pixel(430, 250) == RING >> 1
    game.wait_for(dimmed, "the game-over screen")
    disturb(dimmed, "the game-over screen")
    game.key("space")
    game.wait_for(on_title, "the title after game over")
    game.key("q")
    check(game.wait_exit() == 0, "quit did not exit 0")


def score_line(picture):
    """The top 30 rows, where the score, the lives and the best score stand."""
    return [picture.pixel(x, y) for y in range(30) for x in range(0, 640, 2)]


def journey_looking_away(game):
    """Under a window manager: minimising the window, or activating another program's window,
    pauses the game within a second; five seconds away cost no life; a key resumes."""
    start(game)
    game.xdotool("windowactivate", "--sync", game.window)
    start_playing(game)
    game.xdotool("windowminimize", game.window)
    # A minimised window cannot be read: the pause shows when it comes back, and the lives
    # tell that the game stood still while it was away.
    time.sleep(5)  # five seconds away
    game.xdotool("windowactivate", "--sync", game.window)
    first = game.wait_for(paused, "the pause box after minimising", timeout=2.0)
    game.stays(lambda p: paused(p) and score_line(p) == score_line(first),
               "the pause ended by itself or the score line moved while paused", 1.0)
    game.key("a")
    game.wait_for(on_board, "the board after a key")

    other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "another program"],
                             env=game.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        other_window = wait_for_window(game, "^xmessage$")
        game.xdotool("windowactivate", other_window)
        away = game.wait_for(paused, "the pause box after another window took the focus",
                             timeout=1.0, label="looked-away")
        game.stays(lambda p: score_line(p) == score_line(away), "a life or the score moved while away",
                   5.0)
    finally:
        other.terminate()
        other.wait()
    game.xdotool("windowactivate", "--sync", game.window)
    game.key("a")
    game.wait_for(on_board, "the board after a key")
    end_game_and_quit(game)


def disk_audio(folder):
    """SDL's disk driver, writing the sound as raw 16-bit mono samples into a file."""
    return {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": os.path.join(folder, "sound.raw")}


def samples_since(game, offset):
    """The 16-bit samples the disk driver has written after `offset` bytes."""
    with open(game.env["SDL_DISKAUDIOFILE"], "rb") as f:
        f.seek(offset)
        data = f.read()
    return [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data) - 1, 2)]


def written(game):
    return os.path.getsize(game.env["SDL_DISKAUDIOFILE"])


SAMPLE_RATE = 48000


def wait_for_samples(game, offset, seconds, timeout=5.0):
    """The samples written after `offset` bytes, once the disk driver has written `seconds` of
    them."""
    wanted = offset + 2 * int(SAMPLE_RATE * seconds)
    deadline = time.time() + timeout
    while written(game) < wanted:
        if time.time() > deadline:
            raise AssertionError("the disk driver wrote %d of %d bytes" % (written(game) - offset,
                                                                          wanted - offset))
        time.sleep(0.02)
    return samples_since(game, offset)


def wait_for_silence(game, what, timeout=5.0):
    """Waits until a tenth of a second of the sound written is all silence."""
    deadline = time.time() + timeout
    while any(wait_for_samples(game, written(game), 0.1)):
        if time.time() > deadline:
            raise AssertionError("timed out waiting for " + what)


def aided_segment_in(picture, centre):
    """The (slot, colour code, mark pixels) of each slot of a pie that shows the aid's look:
    its fill nearer the tip than the seed (the mark may cover the seed), and the pixels of its
    mark around the wedge's middle."""
    found = []
    for slot, (dx, dy) in SLOT_SEEDS.items():
        colour = picture.pixel(centre[0] + dx * 4 // 5, centre[1] + dy * 4 // 5)
        if colour in AID_COLOURS:
            code = AID_COLOURS[colour]
            mx, my = centre[0] + dx * 6 // 5, centre[1] + dy * 6 // 5
            marks = sum(picture.pixel(mx + x, my + y) == AID_MARKS[code]
                        for y in range(-8, 9) for x in range(-8, 9))
            found.append((slot, code, marks))
    return found


def journey_colour_aid(game):
    """F2 marks the centre segment and recolours it; F2 again shows the game's own colours."""
    start(game)
    start_playing(game)
    fresh_turn(game)
    game.key("F2")
    picture = game.wait_for(lambda p: len(aided_segment_in(p, CENTRE)) == 1, "the aid's look",
                            label="colour-aid")
    slot, code, marks = aided_segment_in(picture, CENTRE)[0]
    check(marks >= 20, "the centre segment (slot %d, colour %d) has %d mark pixels"
          % (slot, code, marks))
    check(segment_in(picture, CENTRE) == [], "the game's own colours show beside the aid's")
    check(on_board(picture), "F2 left the board")
    game.key("F2")
    picture = game.wait_for(lambda p: len(segment_in(p, CENTRE)) == 1, "the game's own look")
    check(aided_segment_in(picture, CENTRE) == [], "the aid's look stayed after F2 again")
    check(on_board(picture), "F2 again left the board")
    end_game_and_quit(game)


def journey_sound(game):
    """A placement is heard; after M the game plays on and placements are silent."""
    start(game)
    start_playing(game)
    fresh_turn(game)
    wait_for_silence(game, "the game-start sound to end")
    for pie in PIES:
        # A fresh turn is more than half a second from its first tick: only the click sounds.
        fresh_turn(game)
        mark = written(game)
        game.click(*pie)
        loudest = max(abs(s) for s in wait_for_samples(game, mark, 0.3))
        if loudest > 1000:
            break
    check(loudest > 1000, "no placement was heard (loudest sample %d)" % loudest)
    game.key("m")
    wait_for_silence(game, "silence after M")
    mark = written(game)
    for pie in PIES:
        game.click(*pie)
        time.sleep(0.15)  # a player's pace between clicks, not a wait for the game
    after = wait_for_samples(game, mark, 0.5)
    check(all(s == 0 for s in after), "sound after M: loudest sample %d" % max(map(abs, after)))
    check(on_board(game.screenshot()), "M left the board")
    end_game_and_quit(game)


def journey_huge_window(game):
    """Another program makes the window enormous, on the title and in play: the game goes on
    and shows its picture again once the window is a sane size."""
    def enormous(redrawn, what):
        for w, h in ((32768, 32769), (40000, 30000)):
            game.xdotool("windowsize", "--sync", game.window, str(w), str(h))
            # A window that size cannot be read: the game has half a second to fail on it.
            game.keeps_running("a %dx%d window on %s" % (w, h, what), 0.5)
        game.xdotool("windowsize", game.window, "640", "480")
        return game.wait_for(lambda p: p.width == 640 and p.height == 480 and redrawn(p),
                             what + " at 640x480 again")

    start(game)
    game.xdotool("windowmove", game.window, "0", "0")
    enormous(on_title, "the title")
    start_playing(game)
    enormous(on_board, "the board")
    game.key("q")
    game.wait_for(lambda p: not on_board(p), "the game-over screen")


def journey_held_key(game):
    """A key held under a fast auto-repeat (100 a second, faster than the game's frames take
    keys) leaves the game at most half a second behind the keys typed after it."""
    start(game)
    set_auto_repeat(game.xvfb.display, 250, 10)
    start_playing(game)
    game.key_down("a")
    time.sleep(4)
    game.key_up("a")
    time.sleep(0.1)  # a player's hand moving from one key to the next
    game.key("p")
    started = time.time()
    game.wait_for(paused, "the pause box within 2 s of p", timeout=2)
    check(time.time() - started < 2.5, "the pause box took %.1f s" % (time.time() - started))
    game.key("a")
    game.wait_for(on_board, "the board after the pause")
    game.key("q")
    game.wait_for(lambda p: not on_board(p), "the game-over screen")


def journey_any_key_ends_the_pause(game):
    """Keys that type no ASCII character (a European layout's letters, Menu, Pause, Print
    Screen) end the pause like any other key; Shift, Ctrl, Alt, Super and the lock keys, which
    type nothing, do not."""
    start(game)
    start_playing(game)
    subprocess.run(["setxkbmap", "-display", game.xvfb.display, "de"], check=True)
    for name in ("adiaeresis", "shift+odiaeresis", "ssharp", "Menu", "Pause", "Print"):
        game.key("p")
        game.wait_for(paused, "the pause box before " + name)
        game.key("shift", "ctrl", "alt", "super", "Caps_Lock", "Caps_Lock", "Num_Lock", "Num_Lock")
        game.stays(paused, "a modifier or lock key ended the pause", 0.3)
        game.key(name)
        game.wait_for(on_board, "the board after " + name, timeout=2)
    game.key("q")
    game.wait_for(lambda p: not on_board(p), "the game-over screen")


def panel_shown(picture):
    """The settings panel: its blue rim down the left, black inside, over the whole picture."""
    return picture.pixel(17, 240) == BLUE and picture.pixel(30, 300) == 0 and \
        picture.pixel(17, 12) == BLUE


def settings_file(game):
    return os.path.join(game.env["XDG_CONFIG_HOME"], "wedgora", "settings.ini")


def again(game, label):
    """The game started once more on the same display with the same settings folder."""
    return Game(game.binary, game.xvfb, game.artefacts, game.name + "-" + label,
                env={"XDG_CONFIG_HOME": game.env["XDG_CONFIG_HOME"]})


def journey_settings_panel(game):
    """F1 shows the panel and hides it, on the title and in play; while it is open the game is
    held (no life lost in four seconds), and the Esc that closes it does not end the game."""
    start(game)
    game.key("F1")
    game.wait_for(panel_shown, "the settings panel", label="settings")
    game.key("F1")
    game.wait_for(on_title, "the title after F1 again")
    start_playing(game)
    before = fresh_turn(game)
    lives = cell(before, 312, 12)
    game.key("F1")
    game.wait_for(panel_shown, "the panel over the board")
    time.sleep(4)  # more than a turn: without the hold a life would go
    check(panel_shown(game.screenshot()), "the panel closed by itself")
    game.key("Escape")
    after = game.wait_for(on_board, "the board after Esc")
    check(cell(after, 312, 12) == lives, "a life was lost while the panel was open")
    time.sleep(0.5)
    check(on_board(game.screenshot()), "the Esc that closed the panel ended the game")
    end_game_and_quit(game)


def journey_settings_remembered(game):
    """F2 in one run: the aid is on from the start of the next, and the file says so."""
    start(game)
    game.key("F2")
    time.sleep(0.3)
    game.key("q")
    check(game.wait_exit() == 0, "quit did not exit 0")
    with open(settings_file(game)) as f:
        text = f.read()
    check("colour_aid = on\n" in text, "the settings file says %r" % text)
    second = again(game, "second")
    try:
        start(second)
        start_playing(second)
        fresh_turn(second)
        second.wait_for(lambda p: len(aided_segment_in(p, CENTRE)) == 1,
                        "the aid's look at the next start")
        second.key("q")
        second.wait_for(lambda p: not on_board(p), "the game-over screen")
        second.key("space")
        second.wait_for(on_title, "the title")
        second.key("q")
        check(second.wait_exit() == 0, "the second run did not exit 0")
        check(second.stderr_text() == b"", "stderr: %r" % second.stderr_text()[:500])
    finally:
        second.stop()


def journey_kept_best(game):
    """With keep_best = on, the next run's title shows this run's best score."""
    os.makedirs(os.path.dirname(settings_file(game)), exist_ok=True)
    with open(settings_file(game), "w") as f:
        f.write("keep_best = on\n")
    start(game)
    start_playing(game)
    for pie in PIES:
        fresh_turn(game)
        game.click(*pie)
        picture = game.wait_for(lambda p: segment_in(p, pie) or not on_board(p), "a placed segment")
        if segment_in(picture, pie):
            break
    game.key("q")
    game.wait_for(lambda p: not on_board(p), "the game-over screen")
    game.key("space")
    title = game.wait_for(on_title, "the title after the game")
    game.key("q")
    check(game.wait_exit() == 0, "quit did not exit 0")
    with open(settings_file(game)) as f:
        text = f.read()
    kept = re.search(r"\nbest = ([1-9][0-9]*)\n", text)
    check(kept, "no best score kept: %r" % text)
    digits = len(kept.group(1))

    def best_cells(picture):
        return [[p == YELLOW for p in cell(picture, 640 - 8 * (digits - k), 12)]
                for k in range(digits)]

    second = again(game, "second")
    try:
        title_again = start(second)
        # The best score the last run's title showed, beside a score of 0.
        check(best_cells(title_again) == best_cells(title),
              "the title does not show the kept best score %s" % kept.group(1))
        zero = [p == YELLOW for p in cell(title_again, 0, 12)]
        check(best_cells(title_again)[-1] != zero or digits > 1, "the best score shows as 0")
        second.key("q")
        check(second.wait_exit() == 0, "the second run did not exit 0")
    finally:
        second.stop()


def ring_around(picture, centre):
    """Whether the white focus ring of play without a pointer surrounds this point."""
    return all(picture.pixel(centre[0] + dx, centre[1] + dy) == 0xFFFFFF
               for dx, dy in ((52, 0), (-52, 0), (0, 52), (0, -52)))


def journey_keyboard_only(game):
    """A whole game with the keyboard alone: Enter starts it from the title, a digit or an
    arrow selects a pie (the focus ring shows around it), Enter places the segment there; the
    arrows and digits never resume or quit anything; q ends the game, Space leaves the game-over
    screen and q quits."""
    start(game)
    game.key("Return")
    game.wait_for(on_board, "the board after Enter on the title")
    game.key("1")
    game.wait_for(lambda p: ring_around(p, PIES[0]), "the focus ring around the top pie")
    game.key("Down")
    game.wait_for(lambda p: ring_around(p, PIES[5]) and not ring_around(p, PIES[0]),
                  "the ring moved down to the bottom pie")
    game.key("Up", "Left")
    game.wait_for(lambda p: ring_around(p, PIES[1]), "the ring on the upper left pie")
    picture = fresh_turn(game)
    nxt = segment_in(picture, CENTRE)
    check(len(nxt) == 1, "the centre pie shows %r" % nxt)
    game.key("Return")
    after = game.wait_for(lambda p: segment_in(p, PIES[1]), "a segment in the upper left pie")
    check(segment_in(after, PIES[1]) == nxt or len(segment_in(after, PIES[1])) == 1,
          "placed %r" % segment_in(after, PIES[1]))
    # The other pies, each by its digit: every pie but the upper left is still empty.
    for digit, pie in (("1", 0), ("3", 2), ("4", 3), ("5", 4), ("6", 5)):
        game.key(digit, "Return")
        game.wait_for(lambda p, pie=pie: segment_in(p, PIES[pie]), "a segment in pie " + digit)
    end_game_and_quit(game)
def game_over(picture):
    """The game-over screen: the board dimmed (the ring halved) under the text."""
    return picture.pixel(430, 250) == RING >> 1


def esc_let_go_elsewhere(game, other_window, away, back):
    """Holds Esc in the game, gives the focus to the other window, lets Esc go there and gives
    the focus back. `away` holds on every picture from the focus loss, `back` once the focus is
    back."""
    game.key_down("Escape")
    game.stays(back, "holding Esc changed the screen", 0.3)  # a player's hold
    game.xdotool("windowactivate", "--sync", other_window)
    game.wait_for(away, "the screen once another window has the focus")
    game.key_up("Escape")
    game.xdotool("windowactivate", "--sync", game.window)
    game.stays(away, "Esc let go elsewhere counted in the game", 0.5)


def journey_esc_let_go_elsewhere(game):
    """Under a window manager: Esc held in the game and let go in another window is no
    release in the game: the title box stays, play resumes with the lives it had, and the
    game-over screen waits for Space."""
    start(game)
    other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "another program"],
                             env=game.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        other_window = wait_for_window(game, "^xmessage$")
        game.xdotool("windowactivate", "--sync", game.window)
        esc_let_go_elsewhere(game, other_window, on_title, on_title)

        start_playing(game)
        before = score_line(fresh_turn(game))
        # Looking away pauses the game.
        esc_let_go_elsewhere(game, other_window, paused, on_board)
        game.key("b")
        game.wait_for(on_board, "the board after b", label="resumed")
        game.stays(lambda p: on_board(p) and score_line(p) == before,
                   "Esc let go elsewhere ended the game, or a life or the score moved", 0.5)

        game.key("q")
        game.wait_for(game_over, "the game-over screen")
        esc_let_go_elsewhere(game, other_window, game_over, game_over)
    finally:
        other.terminate()
        other.wait()
    game.key("space")
    game.wait_for(on_title, "the title after the game")
    game.key("q")
    check(game.wait_exit() == 0, "quit did not exit 0")


def journey_shown_once_the_window_can(game):
    """With no window manager, another program makes the window too large to have a picture
    while the game draws its pause and its game-over screen, each drawn once: the window
    shows them as soon as it is a sane size again."""
    def too_large():
        game.xdotool("windowsize", "--sync", game.window, "32768", "32769")

    def sane(shows, what):
        game.xdotool("windowsize", game.window, "640", "480")
        return game.wait_for(lambda p: p.width == 640 and p.height == 480 and shows(p), what,
                             label=what.replace(" ", "-"))

    start(game)
    game.xdotool("windowmove", game.window, "0", "0")
    start_playing(game)
    too_large()
    game.key("p")
    # A window that size cannot be read: the pause, drawn within a frame of the key, is drawn
    # while it is.
    game.keeps_running("the pause in a 32768x32769 window", 0.5)
    picture = sane(paused, "the pause box")
    check(any(picture.pixel(x, 246) == YELLOW for x in range(252, 388)), "no pause text")
    game.key("a")
    game.wait_for(on_board, "the board after the pause")
    too_large()
    game.key("q")
    game.keeps_running("the game over in a 32768x32769 window", 0.5)
    picture = sane(game_over, "the dimmed board")
    check(any(picture.pixel(x, 246) == YELLOW for x in range(284, 356)), "no Game Over text")
    game.key("space")
    game.wait_for(on_title, "the title after the game")
    game.key("q")
    check(game.wait_exit() == 0, "quit did not exit 0")


# X key codes of the physical P and Q keys.
KEYCODE_P = 33
KEYCODE_Q = 24


def journey_layouts_without_latin_letters(game):
    """With a Russian or a Greek layout, the physical P key pauses and the physical Q key ends
    the game and, on the title, the program."""
    start(game)
    for layout in ("ru", "gr"):
        # The X server tells the game of the new layout before any key pressed after it.
        subprocess.run(["setxkbmap", "-display", game.xvfb.display, layout], check=True)
        start_playing(game)
        tap_keycode(game.xvfb.display, KEYCODE_P)
        game.wait_for(paused, "the pause box after P with the %s layout" % layout)
        game.key("space")
        game.wait_for(on_board, "the board after the pause")
        tap_keycode(game.xvfb.display, KEYCODE_Q)
        game.wait_for(game_over, "the game-over screen after Q with the %s layout" % layout)
        game.key("space")
        game.wait_for(on_title, "the title after the game")
    tap_keycode(game.xvfb.display, KEYCODE_Q)
    check(game.wait_exit() == 0, "Q on the title did not exit 0")


JOURNEYS = {
    "start_up": journey_start_up,
    "play": journey_play,
    "keyboard_only": journey_keyboard_only,
    "hover": journey_hover,
    "pause": journey_pause,
    "game_over": journey_game_over,
    "keys_on_the_title": journey_keys_on_the_title,
    "close_button": journey_close_button,
    "resized": journey_resized,
    "desktop_events": journey_desktop_events,
    "looking_away": journey_looking_away,
    "sigterm": ended_by(signal.SIGTERM),
    "sigint": ended_by(signal.SIGINT),
    "sound": journey_sound,
    "colour_aid": journey_colour_aid,
    "huge_window": journey_huge_window,
    "held_key": journey_held_key,
    "any_key_ends_the_pause": journey_any_key_ends_the_pause,
    "esc_let_go_elsewhere": journey_esc_let_go_elsewhere,
    "shown_once_the_window_can": journey_shown_once_the_window_can,
    "layouts_without_latin_letters": journey_layouts_without_latin_letters,
    "sigterm_while_display_hangs": ended_by_while_display_hangs(signal.SIGTERM),
    "sigint_while_display_hangs": ended_by_while_display_hangs(signal.SIGINT),
    "display_lost": journey_display_lost,
    "window_destroyed": journey_window_destroyed,
    "fullscreen_without_window_manager": journey_fullscreen_without_window_manager,
    "fullscreen": journey_fullscreen,
    "small_screen": journey_small_screen,
    "tiny_screen": journey_small_screen,
    "settings_panel": journey_settings_panel,
    "settings_remembered": journey_settings_remembered,
    "kept_best": journey_kept_best,
}

# The environment a journey runs in, beyond the display, from its artefact folder.
JOURNEY_ENV = {"sound": disk_audio}

# Journeys where the desktop matters: a window manager runs on their display from the start.
UNDER_A_WINDOW_MANAGER = {"looking_away", "fullscreen", "small_screen", "tiny_screen",
                          "esc_let_go_elsewhere"}

# Screens smaller than the bare 1600x1200 one.
SCREEN_SIZES = {"small_screen": "640x480", "tiny_screen": "320x240"}

# Journeys whose game ends with its own one-line report on stderr, which they check.
REPORTS_ON_STDERR = {"display_lost", "window_destroyed"}


NO_DISPLAY_REPORT = re.compile(
    rb"\nAborting due to runtime error 1 \(illegal function call\) at line [1-9][0-9]* of wedgora::\(\)\n\n")
README = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "README.md")


def readme_report():
    """The run-time error report README.md quotes under Troubleshooting, byte for byte."""
    with open(README, encoding="utf-8") as f:
        section = f.read().split("\n## Troubleshooting\n", 1)[-1]
    quoted = re.search(r"\n```\n(Aborting due to runtime error [^\n]*)\n```\n", section)
    check(quoted is not None, "README.md quotes no run-time error report under Troubleshooting")
    return quoted.group(1).encode()


def unused_display():
    number = 4000
    while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
        number += 1
    return ":%d" % number


def under_valgrind(binary, artefacts):
    """From start-up to "q" on the title box with no definite leak (libdbus's, inside SDL, aside)."""
    xvfb = Xvfb()
    supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "valgrind.supp")
    game = Game(binary, xvfb, artefacts, "valgrind",
                wrapper=("valgrind", "--leak-check=full", "--errors-for-leak-kinds=definite",
                         "--error-exitcode=9", "--suppressions=" + supp))
    try:
        game.find_window(timeout=60)
        game.wait_for(on_title, "the title under valgrind", timeout=60)
        game.key("q")
        code = game.wait_exit(timeout=60)
        report = game.stderr_text().decode(errors="replace")
        check(code == 0, "valgrind found errors or a leak (status %d):\n%s" % (code, report[-3000:]))
        check("definitely lost: 0 bytes" in report or "All heap blocks were freed" in report,
              "no clean leak summary:\n" + report[-3000:])
    finally:
        game.stop()
        xvfb.stop()


def no_display(binary, artefacts):
    # XDG_RUNTIME_DIR is unset too: were SDL to probe for Wayland, libwayland would complain
    # on stderr, which must carry the report alone.
    bare = ["env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "XDG_RUNTIME_DIR",
            "-u", "SDL_VIDEODRIVER"]
    cases = {
        "no display named": bare + [binary],
        "a display nobody serves": bare + ["DISPLAY=" + unused_display(), binary],
        "SDL's offscreen driver": bare + ["SDL_VIDEODRIVER=offscreen", binary],
        "SDL's dummy driver": bare + ["SDL_VIDEODRIVER=dummy", binary],
        # Wayland's library would complain about the missing runtime folder.
        "a Wayland display with no runtime folder": bare + ["WAYLAND_DISPLAY=wayland-0", binary],
    }
    # A display the game cannot draw on fails the same way, with nothing added to the report.
    eight_bit = Xvfb("640x480", depth=8)
    cases["an 8-bit display"] = bare + ["DISPLAY=" + eight_bit.display, binary]
    try:
        run_no_display_cases(cases, artefacts)
    finally:
        eight_bit.stop()


def run_no_display_cases(cases, artefacts):
    for what, command in cases.items():
        result = subprocess.run(command, capture_output=True, timeout=10)
        with open(os.path.join(artefacts, "stderr-" + what.replace(" ", "_")), "wb") as f:
            f.write(result.stderr)
        check(result.returncode == 1, "%s: exit status %d" % (what, result.returncode))
        check(NO_DISPLAY_REPORT.fullmatch(result.stderr), "%s: stderr %r" % (what, result.stderr))
        check(result.stderr.strip(b"\n") == readme_report(),
              "%s: the report %r is not the one README.md quotes, %r" %
              (what, result.stderr.strip(b"\n"), readme_report()))
        check(result.stdout == b"", "%s: stdout %r" % (what, result.stdout))


def failing_audio(binary, artefacts):
    """Sound drivers that fail: the game plays as ever, silent, and writes nothing to stderr.
    ALSA with no sound card is the usual case on a build machine (its library would complain on
    stderr); elsewhere it plays, which is fine too."""
    cases = {
        "an unknown driver": {"SDL_AUDIODRIVER": "nosuchdriver"},
        "ALSA": {"SDL_AUDIODRIVER": "alsa"},
        "the disk driver with nowhere to write":
            {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/nonexistent/wedgora/sound.raw"},
    }
    xvfb = Xvfb()
    try:
        for what, env in cases.items():
            game = Game(binary, xvfb, artefacts, what.replace(" ", "_"), env=env)
            try:
                start(game)
                start_playing(game)
                fresh_turn(game)
                game.click(*PIES[0])
                game.wait_for(lambda p: segment_in(p, PIES[0]), what + ": a placed segment")
                game.key("q")
                game.wait_for(lambda p: not on_board(p), what + ": the game-over screen")
                game.key("space")
                game.wait_for(on_title, what + ": the title")
                game.key("q")
                check(game.wait_exit() == 0, what + ": quit did not exit 0")
                check(game.stderr_text() == b"", "%s: stderr %r" % (what, game.stderr_text()[:500]))
            finally:
                game.stop()
    finally:
        xvfb.stop()


class SoundServer:
    """A private PulseAudio server with a null sink, its socket and files in `folder`."""

    def __init__(self, folder):
        home = os.path.join(folder, "pulse-home")
        os.makedirs(home, exist_ok=True)
        socket = os.path.join(folder, "pulse-socket")
        self.env = {"PULSE_SERVER": "unix:" + socket, "SDL_AUDIODRIVER": "pulseaudio"}
        self.log = open(os.path.join(folder, "pulseaudio.log"), "wb")
        self.proc = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
             "--load=module-null-sink sink_name=null", "--load=module-native-protocol-unix socket=" + socket],
            env=dict(os.environ, HOME=home, XDG_RUNTIME_DIR=folder), stdin=subprocess.DEVNULL,
            stdout=self.log, stderr=self.log)
        deadline = time.time() + 10
        while self.pactl("info") is None:
            check(self.proc.poll() is None, "pulseaudio ended at start-up (see pulseaudio.log)")
            check(time.time() < deadline, "pulseaudio does not answer")
            time.sleep(0.05)

    def pactl(self, *words):
        result = subprocess.run(["pactl", *words], env=dict(os.environ, **self.env),
                                capture_output=True, timeout=5)
        return result.stdout.decode() if result.returncode == 0 else None

    def wait_for_stream(self):
        """Waits until a program plays into the server."""
        deadline = time.time() + 10
        while not (self.pactl("list", "short", "sink-inputs") or "").strip():
            check(time.time() < deadline, "the game's sound never reached the server")
            time.sleep(0.05)

    def freeze(self):
        self.proc.send_signal(signal.SIGSTOP)

    def stop(self):
        self.proc.send_signal(signal.SIGCONT)
        end_process(self.proc)
        self.log.close()


def frozen_sound_server(binary, artefacts):
    """A sound server that stops answering (a frozen session, a stuck Bluetooth sink) never holds
    the game: frozen on the title, Q ends the game within a second with status 0; frozen in
    play, the game plays on silent and Q still ends it."""
    xvfb = Xvfb()
    try:
        for frozen_in_play in (False, True):
            what = "frozen_in_play" if frozen_in_play else "frozen_on_the_title"
            folder = os.path.join(artefacts, what)
            os.makedirs(folder, exist_ok=True)
            server = SoundServer(folder)
            game = Game(binary, xvfb, folder, what, env=server.env)
            try:
                start(game)
                server.wait_for_stream()
                if frozen_in_play:
                    start_playing(game)
                    server.freeze()
                    fresh_turn(game)
                    game.click(*PIES[0])
                    game.wait_for(lambda p: segment_in(p, PIES[0]), what + ": a placed segment")
                    game.key("q")
                    game.wait_for(lambda p: not on_board(p), what + ": the game-over screen")
                    game.key("space")
                    game.wait_for(on_title, what + ": the title")
                else:
                    server.freeze()
                started = time.time()
                game.key("q")
                code = game.wait_exit(timeout=5)
                took = time.time() - started
                print("%s: Q to exit %.2f s" % (what, took))
                check(code == 0, "%s: Q gave status %r" % (what, code))
                check(took < 1, "%s: Q took %.2f s to end the game" % (what, took))
                check(game.stderr_text() == b"", "%s: stderr %r" % (what, game.stderr_text()[:500]))
            finally:
                game.stop()
                server.stop()
    finally:
        xvfb.stop()


def unusable_home(binary, artefacts):
    """A HOME the sound library cannot use (a file, /proc/self, empty) with a sound server to
    play into: the game plays and quits as ever, and the library's complaints stay off stderr."""
    a_file = os.path.join(artefacts, "home-is-a-file")
    open(a_file, "w").close()
    xvfb = Xvfb()
    server = SoundServer(artefacts)
    try:
        for what, home in (("a file", a_file), ("/proc/self", "/proc/self"), ("empty", "")):
            game = Game(binary, xvfb, artefacts, "home-" + what.replace(" ", "_").replace("/", "_"),
                        env=dict(server.env, HOME=home))
            try:
                start(game)
                server.wait_for_stream()
                game.key("q")
                check(game.wait_exit() == 0, "HOME %s: quit did not exit 0" % what)
                check(game.stderr_text() == b"", "HOME %s: stderr %r" % (what, game.stderr_text()[:500]))
            finally:
                game.stop()
    finally:
        server.stop()
        xvfb.stop()


def wayland_without_runtime_folder(binary, artefacts):
    """WAYLAND_DISPLAY named but no usable XDG_RUNTIME_DIR (unset, empty, a file), with an X
    display: the game shows its title on X, Q ends it with status 0, and Wayland's library,
    never asked, writes nothing to stderr."""
    a_file = os.path.join(artefacts, "runtime-is-a-file")
    open(a_file, "w").close()
    xvfb = Xvfb()
    try:
        for what, runtime in (("unset", None), ("empty", ""), ("a file", a_file)):
            xvfb.env["WAYLAND_DISPLAY"] = "wayland-0"
            xvfb.env.pop("SDL_VIDEODRIVER", None)
            xvfb.env.pop("XDG_RUNTIME_DIR", None)
            if runtime is not None:
                xvfb.env["XDG_RUNTIME_DIR"] = runtime
            game = Game(binary, xvfb, artefacts, "runtime-" + what.replace(" ", "_"))
            try:
                start(game)
                game.key("q")
                check(game.wait_exit() == 0, "XDG_RUNTIME_DIR %s: quit did not exit 0" % what)
                check(game.stderr_text() == b"",
                      "XDG_RUNTIME_DIR %s: stderr %r" % (what, game.stderr_text()[:500]))
            finally:
                game.stop()
    finally:
        xvfb.stop()


def sound_server(binary, artefacts):
    """A private PulseAudio server to play into: the game plays a little, ends the game and quits
    with Q, with status 0 and nothing on stderr. Run on the game built with the sanitizers, this
    is where AddressSanitizer, LeakSanitizer (lsan.supp, set by xdriver) and
    UndefinedBehaviorSanitizer watch the real window and the real sound library."""
    xvfb = Xvfb()
    server = SoundServer(artefacts)
    game = Game(binary, xvfb, artefacts, "sound_server", env=server.env)
    try:
        game.find_window(timeout=30)
        game.wait_for(on_title, "the title box", timeout=30)
        server.wait_for_stream()
        start_playing(game)
        fresh_turn(game)
        game.click(*PIES[0])
        game.wait_for(lambda p: segment_in(p, PIES[0]), "a placed segment")
        game.key("q")
        game.wait_for(lambda p: not on_board(p), "the game-over screen")
        game.key("space")
        game.wait_for(on_title, "the title after the game")
        game.key("q")
        code = game.wait_exit(timeout=30)
        report = game.stderr_text().decode(errors="replace")
        check(code == 0, "quit gave status %r:\n%s" % (code, report[-3000:]))
        check(report == "", "stderr:\n" + report[-3000:])
    finally:
        game.stop()
        server.stop()
        xvfb.stop()


class WindowNeverShown(AssertionError):
    pass


def play_journey(binary, name, folder):
    """Plays one journey on an X server of its own (with openbox where the desktop matters)."""
    xvfb = Xvfb(SCREEN_SIZES.get(name, "1600x1200"))
    manager = None
    if name in UNDER_A_WINDOW_MANAGER:
        manager = WindowManager(xvfb.env, os.path.join(folder, "openbox.log"))
    try:
        if manager:
            manager.start()
        env = JOURNEY_ENV[name](folder) if name in JOURNEY_ENV else None
        game = Game(binary, xvfb, folder, name, env=env)
        try:
            try:
                JOURNEYS[name](game)
            except AssertionError as e:
                if str(e).startswith("no window titled"):  # from find_window
                    raise WindowNeverShown(str(e)) from e
                raise
            # Standard error carries the run-time error report only.
            if name not in REPORTS_ON_STDERR:
                check(game.stderr_text() == b"", "stderr: %r" % game.stderr_text()[:500])
        finally:
            game.stop()
    finally:
        if manager:
            manager.stop()
        xvfb.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--only", nargs="*")
    parser.add_argument("--artefacts")
    parser.add_argument("--docs")
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    names = list(JOURNEYS) + ["failing_audio", "frozen_sound_server", "unusable_home", "no_display",
                              "wayland_without_runtime_folder", "sound_server", "valgrind"]
    if args.list:
        print("\n".join(names))
        return 0
    binary = os.path.abspath(args.binary)
    artefacts = args.artefacts or tempfile.mkdtemp(prefix="wedgora-e2e-")
    os.makedirs(artefacts, exist_ok=True)
    passed = failed = 0
    for name in args.only or names:
        folder = os.path.join(artefacts, name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        try:
            if name == "no_display":
                no_display(binary, folder)
            elif name == "failing_audio":
                failing_audio(binary, folder)
            elif name == "frozen_sound_server":
                frozen_sound_server(binary, folder)
            elif name == "unusable_home":
                unusable_home(binary, folder)
            elif name == "wayland_without_runtime_folder":
                wayland_without_runtime_folder(binary, folder)
            elif name == "sound_server":
                sound_server(binary, folder)
            elif name == "valgrind":
                under_valgrind(binary, folder)
            elif name in UNDER_A_WINDOW_MANAGER:
                try:
                    play_journey(binary, name, folder)
                except WindowNeverShown as first:
                    # Under openbox on a busy machine (about one run in several at a load
                    # average near 15 on 2 cores) the game's window is now and then still not
                    # mapped 10 s after start-up. The game has asked for the map; carrying it out
                    # is the window manager's part. Such a journey is played once more on a fresh
                    # X server and window manager, the first attempt's window tree and openbox's
                    # messages kept beside it (NAME-never-shown); any other failure, or a second
                    # one, fails it.
                    print("RETRY %s: %s" % (name, first))
                    kept = folder + "-never-shown"
                    shutil.rmtree(kept, ignore_errors=True)
                    os.rename(folder, kept)
                    os.makedirs(folder)
                    print("the first attempt's windows and openbox's messages are in " + kept)
                    play_journey(binary, name, folder)
            else:
                play_journey(binary, name, folder)
            passed += 1
            print("PASS", name)
            if not args.docs:
                shutil.rmtree(folder, ignore_errors=True)
        except Exception:
            failed += 1
            print("FAIL", name)
            traceback.print_exc()
            print("screenshots and stderr of %s are in %s" % (name, folder))
    if args.docs and failed == 0:
        os.makedirs(args.docs, exist_ok=True)
        for shot in ("title", "play", "pause", "gameover", "settings"):
            for root, _, files in os.walk(artefacts):
                for f in files:
                    if f.endswith("-%s.png" % shot):
                        shutil.copy(os.path.join(root, f), os.path.join(args.docs, shot + ".png"))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
