"""Drives the real wedgora window in Xvfb like a player: keys, clicks, screenshots, close requests.

Every process it starts it also ends by its id, whatever happens; a failed journey leaves its
screenshots and the game's stderr in the artefact folder it names.
"""
import ctypes
import os
import re
import signal
import subprocess
import tempfile
import time

TITLE = "Wedgora v1.01 (26/10/2022) - wedgora.example/1"


class Xvfb:
    """A private X server on a free display, 24-bit deep and larger than any window we make.

    It never resets: a server that resets when its last client leaves refuses connections for a
    moment after the readiness probe disconnects, and the game would fail to open its window.
    Each journey has its own server, so nothing pressed in one can leak into the next.
    """

    def __init__(self, size="1600x1200", depth=24):
        self.size = tuple(int(n) for n in size.split("x"))
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%sx%d" % (size, depth), "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            self.stop()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        # A game built with the sanitizers must not fail its exit status over libdbus's leak, nor
        # write the table of suppressions used to stderr.
        self.env.setdefault("LSAN_OPTIONS", "print_suppressions=0:suppressions=" + os.path.join(
            os.path.dirname(os.path.abspath(__file__)), "lsan.supp"))
        deadline = time.time() + 5
        while subprocess.run(["xdotool", "getmouselocation"], env=self.env,
                             capture_output=True).returncode != 0:
            if time.time() > deadline:
                raise RuntimeError("Xvfb does not answer")
            time.sleep(0.02)

    def stop(self):
        end_process(self.proc)


def end_process(proc):
    """Ends a helper process (an X server, a window manager) politely, or by force after 5 s."""
    if proc is not None and proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


class Game:
    """One run of the wedgora binary on a display, with the window found by its title."""

    def __init__(self, binary, xvfb, artefacts, name, wrapper=(), env=None):
        self.xvfb = xvfb
        self.env = dict(xvfb.env, **(env or {}))
        # The game remembers its settings: each journey keeps them in its own folder, never in
        # the home of whoever runs the tests (a journey may hand its own folder in).
        if "XDG_CONFIG_HOME" not in (env or {}):
            self.env["XDG_CONFIG_HOME"] = os.path.join(os.path.abspath(artefacts), "config")
        self.binary = binary
        self.artefacts = artefacts
        self.name = name
        self.stderr_path = os.path.join(artefacts, name + ".stderr")
        self.stderr = open(self.stderr_path, "wb")
        self.started = time.time()
        self.proc = subprocess.Popen([*wrapper, binary], env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.held_keys = set()
        self.held_buttons = set()
        self.window = None
        self.shots = 0

    # --- the window ---
    def find_window(self, timeout=10):
        pattern = "^" + re.escape(TITLE) + "$"
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise AssertionError("the game ended with %d before its window showed" % self.proc.returncode)
            # The id changes once while SDL starts up: take the newest window of that name that
            # can be read.
            ids = self.xdotool("search", "--onlyvisible", "--name", pattern, check=False).split()
            for candidate in reversed(ids):
                self.window = candidate
                try:
                    self.geometry()
                    return self.window
                except subprocess.CalledProcessError:
                    continue
            time.sleep(0.02)
        self.describe_windows()
        raise AssertionError("no window titled %r within %d s" % (TITLE, timeout))

    def describe_windows(self):
        """Writes what the X server holds (the window tree, and each window of the game's name
        with its properties) into the artefacts, for a window that never showed."""
        with open(os.path.join(self.artefacts, self.name + ".windows"), "w") as f:
            for command in (["xwininfo", "-root", "-tree"],
                            *(["xprop", "-id", w] for w in self.xdotool(
                                "search", "--name", "^" + re.escape(TITLE) + "$", check=False).split())):
                result = subprocess.run(command, env=self.env, capture_output=True, text=True)
                f.write("$ %s\n%s%s\n" % (" ".join(command), result.stdout, result.stderr))

    def window_info(self):
        return subprocess.run(["xwininfo", "-id", self.window], env=self.env, capture_output=True,
                              text=True, check=True).stdout

    def geometry(self, info=None):
        out = info or self.window_info()
        value = lambda key: int(re.search(key + r":\s+(-?\d+)", out).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                value("Height"))

    def window_name(self):
        return self.xdotool("getwindowname", self.window).strip()

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise AssertionError("xdotool %s failed: %s" % (" ".join(args), result.stderr))
        return result.stdout

    # --- reading the picture ---
    def screenshot(self, label=None):
        """The window's pixels as a Picture; also saved as PNG under the artefacts."""
        info = self.window_info()
        if "Map State: IsViewable" not in info:
            state = re.search(r"Map State: (\w+)", info)
            raise NotOnView("the window is not viewable (%s)" % (state.group(1) if state else "?"))
        x, y, w, h = self.geometry(info)
        result = subprocess.run(["import", "-window", self.window, "-depth", "8", "rgb:-"],
                                env=self.env, capture_output=True)
        if result.returncode != 0:
            # The X server reads only a window wholly on view ("unable to read X window image"):
            # not so for a moment while openbox restores a minimised window.
            raise NotOnView("import cannot read the window: %s" %
                            result.stderr.decode(errors="replace").strip())
        raw = result.stdout
        self.shots += 1
        picture = Picture(w, h, raw)
        if label:
            picture.save_png(os.path.join(self.artefacts, "%s-%02d-%s.png" % (self.name, self.shots, label)))
        return picture

    def wait_for(self, predicate, what, timeout=5.0, label=None):
        deadline = time.time() + timeout
        while True:
            try:
                picture = self.screenshot()
            except NotOnView:
                # The window is not (wholly) on view yet: what is waited for cannot be seen.
                if time.time() > deadline:
                    raise
                time.sleep(0.05)
                continue
            if predicate(picture):
                if label:
                    picture.save_png(os.path.join(self.artefacts, "%s-%s.png" % (self.name, label)))
                return picture
            if time.time() > deadline:
                picture.save_png(os.path.join(self.artefacts, "%s-timeout.png" % self.name))
                raise AssertionError("timed out waiting for " + what)
            time.sleep(0.05)

    def stays(self, predicate, what, seconds):
        """Reads the window again and again for `seconds`: every picture must satisfy the
        predicate and the game must keep running. For what must not happen (a key that must
        not end a screen, a click that must not place a segment); the last picture is returned."""
        deadline = time.time() + seconds
        while True:
            if self.proc.poll() is not None:
                raise AssertionError("%s: the game ended with %d" % (what, self.proc.returncode))
            picture = self.screenshot()
            if not predicate(picture):
                picture.save_png(os.path.join(self.artefacts, "%s-broken.png" % self.name))
                raise AssertionError(what)
            if time.time() >= deadline:
                return picture
            time.sleep(0.05)

    def keeps_running(self, what, seconds):
        """The game is still running after `seconds`, for windows that cannot be read."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise AssertionError("%s: the game ended with %d" % (what, self.proc.returncode))
            time.sleep(0.05)

    def wait_blocked_on_display(self, timeout=5.0):
        """Waits until the game's main thread waits without a time limit in poll(), as it does
        for the answer of an X server that has stopped (a running game sleeps between frames in
        clock_nanosleep, and polls with a time limit at most)."""
        deadline = time.time() + timeout
        while True:
            with open("/proc/%d/syscall" % self.proc.pid) as f:
                fields = f.read().split()
            if fields[0] == "7" and int(fields[3], 16) in (0xFFFFFFFF, 2**64 - 1):  # poll, -1
                return
            if fields[0] == "271" and int(fields[3], 16) == 0:  # ppoll, no timeout
                return
            if time.time() > deadline:
                raise AssertionError("the game is not waiting on the display: %s" % " ".join(fields))
            time.sleep(0.01)

    # --- input, like a player ---
    def key(self, *names):
        self.xdotool("key", "--delay", "60", *names)

    def key_down(self, name):
        self.xdotool("keydown", name)
        self.held_keys.add(name)

    def key_up(self, name):
        self.xdotool("keyup", name)
        self.held_keys.discard(name)

    def move(self, x, y):
        """Moves the pointer to (x, y) in window coordinates; returns once the X server has it
        there."""
        self.xdotool("mousemove", "--sync", "--window", self.window, str(x), str(y))

    def move_to_screen(self, x, y):
        self.xdotool("mousemove", "--sync", str(x), str(y))

    def click(self, x=None, y=None):
        if x is not None:
            self.move(x, y)
        self.xdotool("click", "1")

    def focus_away(self):
        focus_nowhere(self.xvfb.display)

    def focus_back(self):
        self.xdotool("windowfocus", "--sync", self.window)

    def hide_and_show(self):
        """Unmaps and maps the window again: a minimise and restore without a window manager.
        Each step returns once the X server has done it."""
        self.xdotool("windowunmap", "--sync", self.window)
        self.xdotool("windowmap", "--sync", self.window)

    def close_request(self):
        send_close_request(self.xvfb.display, int(self.window))

    # --- the end ---
    def wait_exit(self, timeout=5):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the game did not end within %s s" % timeout)

    def stop(self):
        for name in list(self.held_keys):
            self.xdotool("keyup", name, check=False)
        for button in list(self.held_buttons):
            self.xdotool("mouseup", str(button), check=False)
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.stderr.close()

    def stderr_text(self):
        self.stderr.flush()
        with open(self.stderr_path, "rb") as f:
            return f.read()


class NotOnView(AssertionError):
    """The window cannot be read whole: not viewable, refused by the X server, or read back
    smaller than it is (all three happen while openbox restores a minimised window). wait_for
    takes it for a picture not yet shown and waits on; everything else fails at once."""


class Picture:
    """An RGB screenshot; pixel() gives 0xRRGGBB."""

    def __init__(self, width, height, raw):
        self.width, self.height, self.raw = width, height, raw
        if len(raw) != width * height * 3:
            raise NotOnView("screenshot has %d bytes for %dx%d" % (len(raw), width, height))

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        r, g, b = self.raw[i], self.raw[i + 1], self.raw[i + 2]
        return (r << 16) | (g << 8) | b

    def crop(self, x, y, width, height):
        """The part of the picture with its top left corner at (x, y)."""
        rows = [self.raw[((y + row) * self.width + x) * 3:((y + row) * self.width + x + width) * 3]
                for row in range(height)]
        return Picture(width, height, b"".join(rows))

    def save_png(self, path):
        with tempfile.NamedTemporaryFile(suffix=".rgb", delete=False) as f:
            f.write(self.raw)
        subprocess.run(["convert", "-size", "%dx%d" % (self.width, self.height), "-depth", "8",
                        "rgb:" + f.name, "png:" + path], check=True)
        os.unlink(f.name)


# --- the window's close button: a WM_DELETE_WINDOW client message, as a window manager sends ---
class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _xlib():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


def focus_nowhere(display_name):
    """Takes the keyboard focus away from every window, as switching to another program does;
    returns once the X server has done it (and sent the window its FocusOut)."""
    x11 = _xlib()
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise AssertionError("cannot open display " + display_name)
    try:
        x11.XSetInputFocus(display, 0, 0, 0)  # None, RevertToNone, CurrentTime
        x11.XSync(display, 0)
    finally:
        x11.XCloseDisplay(display)


def destroy_window(display_name, window):
    """Destroys a window from another client, as a misbehaving program might."""
    x11 = _xlib()
    x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise AssertionError("cannot open display " + display_name)
    try:
        x11.XDestroyWindow(display, window)
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)


def set_auto_repeat(display_name, delay_ms, interval_ms):
    """Sets the keyboard's auto-repeat: the first repeat after delay_ms, then one per interval_ms."""
    x11 = _xlib()
    x11.XkbSetAutoRepeatRate.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint,
                                         ctypes.c_uint]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise AssertionError("cannot open display " + display_name)
    try:
        if not x11.XkbSetAutoRepeatRate(display, 0x100, delay_ms, interval_ms):  # XkbUseCoreKbd
            raise AssertionError("the X server refused the auto-repeat rate")
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)


def send_close_request(display_name, window):
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise AssertionError("cannot open display " + display_name)
    try:
        event = _Event()
        event.client.type = 33  # ClientMessage
        event.client.send_event = 1
        event.client.window = window
        event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.client.data[1] = 0  # CurrentTime
        x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)


def tap_keycode(display_name, keycode):
    """Presses and lets go of the physical key with this X key code, whatever the layout puts
    on it (xdotool goes by the symbol a key types, and would remap a key to type it)."""
    x11 = _xlib()
    xtst = ctypes.CDLL("libXtst.so.6")
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                       ctypes.c_ulong]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise AssertionError("cannot open display " + display_name)
    try:
        for down in (1, 0):
            if not xtst.XTestFakeKeyEvent(display, keycode, down, 0):
                raise AssertionError("the X server refused key code %d" % keycode)
            x11.XFlush(display)
            time.sleep(0.06)
    finally:
        x11.XCloseDisplay(display)


class WindowManager:
    """openbox on a display, for the journeys where the desktop matters."""

    def __init__(self, env, log=os.devnull):
        self.env = env
        self.log = log  # where openbox's own messages go
        self.proc = None

    def start(self):
        with open(self.log, "ab") as log:
            self.proc = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                         stdout=log, stderr=log)
        deadline = time.time() + 10
        while "window id #" not in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True,
                text=True).stdout:
            if time.time() > deadline or self.proc.poll() is not None:
                self.stop()
                raise AssertionError("openbox did not start")
            time.sleep(0.05)

    def stop(self):
        end_process(self.proc)


def wait_for_window(game, name_pattern, timeout=5):
    """The id of a visible window whose name matches, on the game's display."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        ids = game.xdotool("search", "--onlyvisible", "--name", name_pattern, check=False).split()
        if ids:
            return ids[-1]
        time.sleep(0.05)
    raise AssertionError("no window named %r within %d s" % (name_pattern, timeout))
