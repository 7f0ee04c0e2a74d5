"""Plays the program as a player does: a window under a virtual X server, real clicks, drags and
keys through xdotool, on a game folder laid out as devtools/run.sh lays it out.

The console on standard input (the bundled configuration turns it on) serves two things only:
counting frames, so that a step waits for the program instead of the clock, and reading state for
an assertion (`Game.ask`). `ask` refuses any command that would take a step of the path.

The software cursor moves by the relative motion of the pointer, one window pixel a pixel, and
stays on the window: a large move towards the top left corner puts it at (0, 0), and from there
the player's moves are counted. Points are window pixels; `Game.ui` turns the layouts' 1024 x 768
units into them.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import zlib
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from xwdregion import read_rect  # noqa: E402

# A wait that is not met within this many seconds fails the path (sanitizer builds on two cores
# start a program in about 40 s).
WAIT = float(os.environ.get("KV4_PATHS_WAIT", "180"))
# A slow build of the program (the sanitizers) draws its frames that many times slower: every wait
# for what the program shows lasts that much longer.
SLOW = max(1.0, float(os.environ.get("KV4_PATHS_SLOW", "1")))


def wait_deadline(seconds):
    """The wall-clock time by which a wait of the seconds (for a program at its normal speed) ends."""
    return time.time() + seconds * SLOW


class PathFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise PathFailed(message)


def write_png(path, width, height, pixels):
    rows = b"".join(b"\0" + bytes(c for rgb in pixels[y * width:(y + 1) * width] for c in rgb)
                    for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


class Picture:
    """A rectangle of the screen as the player sees it."""

    def __init__(self, width, height, pixels, alpha=None):
        self.width, self.height, self.pixels = width, height, pixels
        self.alpha = alpha

    def mean(self):
        n = max(1, len(self.pixels))
        return tuple(sum(p[i] for p in self.pixels) / n for i in range(3))

    def share(self, test):
        """The share of pixels for which test(r, g, b) holds."""
        n = max(1, len(self.pixels))
        return sum(1 for p in self.pixels if test(*p)) / n

    def share_lit(self, floor=24):
        """The share of pixels that are not black (some channel above floor)."""
        return self.share(lambda r, g, b: max(r, g, b) > floor)

    def share_near(self, colour, within=12):
        return self.share(lambda r, g, b: abs(r - colour[0]) <= within and abs(g - colour[1]) <= within and
                          abs(b - colour[2]) <= within)

    def difference(self, other):
        """The share of pixels that differ by more than 24 in a channel from another picture."""
        check(self.width == other.width and self.height == other.height, "pictures of different sizes")
        n = max(1, len(self.pixels))
        return sum(1 for a, b in zip(self.pixels, other.pixels) if max(abs(a[i] - b[i]) for i in range(3)) > 24) / n

    def save(self, path):
        write_png(path, self.width, self.height, self.pixels)

    def unlikeness(self, icon):
        """How far this picture looks from an icon (a Picture from read_dds) drawn over it: the
        mean largest channel difference, the icon stretched to this picture's size, its clear
        pixels left out (0 the same, 255 opposite)."""
        total = count = 0
        for y in range(self.height):
            row = (y * icon.height // max(1, self.height)) * icon.width
            for x in range(self.width):
                k = row + x * icon.width // max(1, self.width)
                if icon.alpha is not None and icon.alpha[k] < 128:
                    continue
                a, b = self.pixels[y * self.width + x], icon.pixels[k]
                total += max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2]))
                count += 1
        return total / count if count else 255.0


class Screen:
    """One virtual X server for every program of a run."""

    def __init__(self, width, height, folder):
        self.width, self.height = width, height
        self.folder = folder
        fbdir = os.path.join(folder, "fb")
        os.makedirs(fbdir, exist_ok=True)
        self.dump = os.path.join(fbdir, "Xvfb_screen0")
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-screen", "0", "%dx%dx24" % (width, height),
             "-fbdir", fbdir], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.time() + 60
        while not number.endswith(b"\n"):
            check(time.time() < deadline and self.server.poll() is None, "the X server did not start")
            part = os.read(read, 16)
            check(part, "the X server did not say its display")
            number += part
        os.close(read)
        self.display = ":" + number.decode().strip()

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        return env

    def xdotool(self, *args, capture=False):
        result = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env(), capture_output=True,
                                text=True, timeout=60)
        self.last_xdotool = (args, result.returncode, result.stderr.strip())
        return result.stdout if capture else None

    def windows(self):
        """Every top-level window of the screen as "id name=... pid=... visible=... at x,y wxh", for a
        failure's message."""
        visible = set(self.xdotool("search", "--maxdepth", "1", "--onlyvisible", "--name", "", capture=True).split())
        lines = []
        for w in self.xdotool("search", "--maxdepth", "1", "--name", "", capture=True).split():
            name = self.xdotool("getwindowname", w, capture=True).strip()
            pid = self.xdotool("getwindowpid", w, capture=True).strip() or "none"
            place = " ".join(self.xdotool("getwindowgeometry", "--shell", w, capture=True).split()[1:5])
            lines.append("%s name=%r pid=%s visible=%s %s" % (w, name, pid, w in visible, place))
        return lines

    def grab(self, x, y, w, h):
        return Picture(w, h, read_screen_rect(self.dump, x, y, w, h))

    def close(self):
        self.server.terminate()
        try:
            self.server.wait(10)
        except subprocess.TimeoutExpired:
            self.server.kill()


def lay_out_game_folder(source, kv4, folder):
    """The folder devtools/run.sh runs the program in: the build's copy of data/, made by the same
    script, and the program beside it."""
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["cmake", "-DGAME_DIR=" + folder, "-DDATA_DIR=" + os.path.join(source, "data"), "-P",
                    os.path.join(source, "app", "gamefolder.cmake")], check=True, stdout=subprocess.DEVNULL)
    shutil.copy2(kv4, os.path.join(folder, "kv4"))


# Console lines that only read state.
READ_COMMANDS = ("echo", "sceneinfo", "printcounters", "screenpos", "idinfo", "netstat", "ps", "cmdlist", "cursorinfo")
# A getter's value, or a member of it ("eval Camera::Get().x").
READ_EVAL = re.compile(r"^eval\s+(\w+::)*(Get|Is|Has)\w*\([^;]*\)(\.\w+)*\s*$")


class Game:
    """One program in its own game folder, on the run's screen."""

    def __init__(self, run, name, args=(), folder=None, env=None):
        """env: variables put into the program's environment over the run's (LANG, ...)."""
        self.run = run
        self.screen = run.screen
        self.name = name
        # A folder of its own for each path's program: a later path never starts in what an
        # earlier one left.
        self.folder = folder or os.path.join(run.folder, "%s-%s" % (run.current or "run", name))
        check(folder is not None or not os.path.exists(self.folder),
              "a second program named %s in the path %s" % (name, run.current))
        if folder is None:
            lay_out_game_folder(run.source, run.kv4, self.folder)
        environment = self.screen.env()
        environment.update({"KV4_VIDEO": "window", "ALSOFT_DRIVERS": "null", "XDG_RUNTIME_DIR": self.folder})
        # The software renderer draws the window on one thread, as devtools/test.sh has it, also when
        # the paths run without it (its threads per window mostly wait on each other).
        environment.setdefault("LP_NUM_THREADS", "1")
        environment.update(env or {})
        self.output_path = os.path.join(self.folder, "output.txt")
        self.output = open(self.output_path, "a")
        self.lines = []
        self.changed = threading.Condition()
        self.process = subprocess.Popen(["./kv4"] + list(args), cwd=self.folder, env=environment, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.mark_count = 0
        self.cx = self.cy = None
        self.window = None
        self.left = self.top = 0
        self.width = self.height = 0

    # --- the program's output ---

    def _read(self):
        for raw in self.process.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            self.output.write(line + "\n")
            self.output.flush()
            with self.changed:
                self.lines.append(line)
                self.changed.notify_all()
        with self.changed:
            self.changed.notify_all()

    def mark(self):
        """A place in the output; waits look at what comes after it."""
        with self.changed:
            return len(self.lines)

    def wait_for(self, pattern, since=0, timeout=WAIT, message=None):
        """The first line after `since` that matches the regular expression; fails after timeout."""
        regex = re.compile(pattern)
        deadline = wait_deadline(timeout)
        with self.changed:
            index = since
            while True:
                while index < len(self.lines):
                    match = regex.search(self.lines[index])
                    index += 1
                    if match:
                        return match
                remaining = deadline - time.time()
                if remaining <= 0 or (self.process.poll() is not None and index >= len(self.lines)):
                    raise PathFailed(message or "%s: waited in vain for %r" % (self.name, pattern))
                self.changed.wait(min(remaining, 0.5))

    def seen(self, pattern, since=0):
        regex = re.compile(pattern)
        with self.changed:
            return any(regex.search(line) for line in self.lines[since:])

    def send(self, line):
        check(self.process.poll() is None, "%s has ended (code %s)" % (self.name, self.process.returncode))
        try:
            self.process.stdin.write((line + "\n").encode())
            self.process.stdin.flush()
        except BrokenPipeError:
            raise PathFailed("%s no longer reads its console" % self.name)

    def frames(self, n=2):
        """Waits until the program has drawn n more frames (a console line is answered within the
        frame that reads it)."""
        for _ in range(n):
            self.mark_count += 1
            since = self.mark()
            self.send("echo frame mark %d" % self.mark_count)
            self.wait_for(r"^frame mark %d$" % self.mark_count, since)

    def ask(self, command):
        """The console's answer to a command that only reads state: its lines."""
        word = command.split()[0]
        check(word in READ_COMMANDS or READ_EVAL.match(command),
              "ask: %r is no command that only reads state" % command)
        self.mark_count += 1
        since = self.mark()
        self.send("echo ask begin %d" % self.mark_count)
        self.send(command)
        self.send("echo ask end %d" % self.mark_count)
        self.wait_for(r"^ask end %d$" % self.mark_count, since)
        with self.changed:
            part = self.lines[since:]
        begin = part.index("ask begin %d" % self.mark_count)
        end = part.index("ask end %d" % self.mark_count)
        # The console echoes each line it reads before its answer.
        echoes = {command, "echo ask end %d" % self.mark_count}
        return [line for line in part[begin + 1:end] if "frame mark " not in line and line not in echoes]

    def value(self, expression):
        """The value of a getter through eval ("eval: <expression>==<value>.")."""
        for line in self.ask("eval " + expression):
            if line.startswith("eval: "):
                text = line[len("eval: "):]
                if "==" in text:
                    return text.split("==", 1)[1].rstrip(".")
        raise PathFailed("%s: no value of %s" % (self.name, expression))

    def setting(self, name):
        lines = self.ask("echo %s=$%s" % (name, name))
        for line in lines:
            if line.startswith(name + "="):
                return line[len(name) + 1:]
        raise PathFailed("%s: no value of the setting %s" % (self.name, name))

    def object_on_screen(self, name):
        """Where an object is drawn, in window pixels, or None when it is behind the camera."""
        for line in self.ask("screenpos " + name):
            parts = line.split()
            if len(parts) >= 3 and parts[0] == "screenpos":
                if parts[-1] in ("off", "none"):
                    return None
                return int(parts[-2]), int(parts[-1])
        return None

    # --- the window ---

    def find_window(self):
        """Waits for the program's window, gives it the focus and puts the cursor in its corner."""
        # A start under the sanitizers beside a full parallel run can take minutes.
        deadline = wait_deadline(2 * WAIT)
        while True:
            out = self.screen.xdotool("search", "--onlyvisible", "--pid", self.process.pid, capture=True)
            ids = [w for w in out.split() if w.strip()]
            if ids:
                self.window = ids[0]
                break
            check(self.process.poll() is None, "%s ended before its window opened" % self.name)
            if time.time() >= deadline:
                search = self.screen.last_xdotool
                raise PathFailed("%s opened no window (%s)\nlast search %s: exit %d %s\nwindows of the screen:\n  %s" % (
                    self.name, self.where_it_stands(), " ".join(map(str, search[0])), search[1], search[2],
                    "\n  ".join(self.screen.windows()) or "none"))
            time.sleep(0.2)
        self.frames(2)
        self.focus()
        self.measure()
        self.home()

    def measure(self):
        """The window's place and size once it has settled on the screen: a window still taking
        its size (a first frame at another size, a move to the middle) is read again."""
        last = None
        for _ in range(60):
            out = self.screen.xdotool("getwindowgeometry", "--shell", self.window, capture=True)
            values = dict(line.split("=", 1) for line in out.split() if "=" in line)
            place = (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))
            inside = place[0] >= 0 and place[1] >= 0 and place[0] + place[2] <= self.screen.width and \
                place[1] + place[3] <= self.screen.height
            if inside and place == last:
                break
            last = place
            self.frames(3)
        else:
            print("    %s: the window did not settle on the screen (last at %d, %d, %d x %d)" % ((self.name,) + last))
        self.left, self.top, self.width, self.height = last

    def focus(self):
        self.screen.xdotool("windowfocus", "--sync", self.window)
        self.frames(2)

    def home(self):
        self.screen.xdotool("mousemove_relative", "--", -8000, -8000)
        self.frames(3)
        self.cx = self.cy = 0

    def ui(self, x, y):
        """A point of the layouts' 1024 x 768 screen in window pixels."""
        return int(round(x * self.width / 1024.0)), int(round(y * self.height / 768.0))

    def move(self, x, y, steps=1):
        """Moves the cursor to a window pixel, in steps (each a frame)."""
        check(self.cx is not None, "the cursor's place is not known: call find_window first")
        x = max(0, min(self.width - 1, int(x)))
        y = max(0, min(self.height - 1, int(y)))
        start_x, start_y = self.cx, self.cy
        for i in range(1, steps + 1):
            tx = start_x + (x - start_x) * i // steps
            ty = start_y + (y - start_y) * i // steps
            if tx != self.cx or ty != self.cy:
                self.screen.xdotool("mousemove_relative", "--", tx - self.cx, ty - self.cy)
                self.cx, self.cy = tx, ty
            self.frames(1)

    def press(self, button=1):
        self.screen.xdotool("mousedown", button)
        self.frames(1)

    def release(self, button=1):
        self.screen.xdotool("mouseup", button)
        self.frames(1)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.frames(1)
        self.press(button)
        self.release(button)
        self.frames(1)

    def click_ui(self, x, y, button=1):
        self.click(*self.ui(x, y), button=button)

    def double_click(self, x, y, button=1):
        """Two clicks as a hand makes them, 40 ms apart whatever the frame rate: on a slow frame the
        game polls both at once."""
        self.move(x, y)
        self.frames(1)
        self.screen.xdotool("click", "--repeat", 2, "--delay", 40, button)
        self.frames(2)

    def drag(self, x0, y0, x1, y1, steps=6, button=1):
        self.move(x0, y0)
        self.press(button)
        self.move(x1, y1, steps)
        self.release(button)

    def wheel(self, clicks):
        """Turns the wheel: positive towards the player (button 5), negative away (button 4)."""
        button = 5 if clicks > 0 else 4
        for _ in range(abs(clicks)):
            self.screen.xdotool("click", button)
            self.frames(1)

    def key(self, *names):
        """Presses and releases keys one after the other (xdotool's names: F5, Escape, ctrl+s)."""
        for name in names:
            self.screen.xdotool("key", name)
            self.frames(2)

    def hold(self, name, seconds):
        self.screen.xdotool("keydown", name)
        end = time.time() + seconds
        while time.time() < end:
            self.frames(1)
        self.screen.xdotool("keyup", name)
        self.frames(2)

    def type(self, text):
        """Types a text a character a frame (keys that share a frame can be lost)."""
        for character in text:
            self.screen.xdotool("type", "--", character)
            self.frames(1)

    # --- what the player sees ---

    def picture(self, x=0, y=0, w=None, h=None):
        # A window that moved since it was measured (a change of its size puts it in the middle
        # again) is measured anew before the part of the screen is cut out.
        if self.left < 0 or self.top < 0 or self.left + self.width > self.screen.width or \
                self.top + self.height > self.screen.height:
            self.measure()
        w = self.width - x if w is None else w
        h = self.height - y if h is None else h
        # A window still larger than the screen, or partly off it, shows the player only the part
        # on the screen. A part off the screen is looked for once more after the window is measured
        # anew (a reading while the window system moves it).
        for attempt in range(2):
            left, top = max(0, self.left + x), max(0, self.top + y)
            right = min(self.screen.width, self.left + x + w)
            bottom = min(self.screen.height, self.top + y + h)
            if (right > left and bottom > top) or attempt == 1:
                break
            self.measure()
        check(right > left and bottom > top,
              "%s: the window's part (%d, %d, %d x %d) is off the screen (the window at %d, %d, %d x %d "
              "on a %d x %d screen)" % (self.name, x, y, w, h, self.left, self.top, self.width, self.height,
                                         self.screen.width, self.screen.height))
        return self.screen.grab(left, top, right - left, bottom - top)

    def shot(self, name, x=0, y=0, w=None, h=None):
        """The window (or a part of it) as the player sees it, kept among the run's pictures."""
        picture = self.picture(x, y, w, h)
        picture.save(os.path.join(self.run.pictures, "%s-%s-%s.png" % (self.run.current, self.name, name)))
        return picture

    # --- the end ---

    def ended(self, timeout=WAIT):
        """Waits for the program to end by itself (a quit through the screens); its exit code."""
        try:
            return self.process.wait(timeout * SLOW)
        except subprocess.TimeoutExpired:
            raise PathFailed("%s did not end within %d s" % (self.name, timeout))

    def close(self):
        if self.process.poll() is None:
            try:
                self.send("quit")
            except PathFailed:
                pass
            try:
                self.process.wait(60)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.reader.join(10)
        self.output.close()

    def tail(self, n=60):
        with self.changed:
            return [line for line in self.lines[-4 * n:] if "frame mark " not in line][-n:]

    def hold_still(self, seconds):
        """Lets the program run for the seconds, a frame at a time, the player's hands still (the
        cursor where it is: at a screen edge the view scrolls)."""
        end = time.time() + seconds
        while time.time() < end:
            self.frames(1)

    def bring_into_view(self, name, box, steps=40, seconds=0.25):
        """Scrolls the camera with the arrow keys, a short press at a time, until the object is
        drawn inside box (left, top, right, bottom in window pixels), as a player looks for it;
        an object behind the camera is looked for backwards. Where the view stops at the map's
        area before the object comes in, the wheel takes the camera lower (a lower view reaches
        closer to the area's edge) and the scrolling goes on. Its place, or a failure."""
        last, lowered = None, 0
        for _ in range(steps):
            place = self.object_on_screen(str(name))
            if place is not None and box[0] <= place[0] <= box[2] and box[1] <= place[1] <= box[3]:
                return place
            if place is not None and place == last and lowered < 3:
                self.move(self.width // 2, self.height // 2)
                self.wheel(-3)
                self.frames(20)
                lowered += 1
                last = None
                continue
            last = place
            if place is None:
                keys = ["Down"]
            else:
                keys = [k for k, away in (("Left", place[0] < box[0]), ("Right", place[0] > box[2]),
                                          ("Up", place[1] < box[1]), ("Down", place[1] > box[3])) if away]
            for key in keys:
                self.hold(key, seconds)
        raise PathFailed("%s: %s did not come into view" % (self.name, name))

    def turn_camera(self, seconds, key="Right"):
        """Turns the view about its look point: Ctrl held with an arrow key for the seconds."""
        self.screen.xdotool("keydown", "Control_L")
        self.frames(1)
        try:
            self.hold(key, seconds)
        finally:
            self.screen.xdotool("keyup", "Control_L")
        self.frames(5)

    def unfocus(self):
        """Gives the focus to the screen's root window, as a click beside the program does."""
        root = self.screen.xdotool("search", "--maxdepth", "0", "", capture=True).split()
        check(root, "the screen's root window was not found")
        self.screen.xdotool("windowfocus", root[0])

    def where_it_stands(self):
        """What the program is doing, for a failure's message: its state, its processor time and
        its threads' stacks (when gdb is there)."""
        try:
            with open("/proc/%d/status" % self.process.pid) as status:
                state = [line.strip() for line in status if line.startswith("State:")]
        except OSError:
            state = ["gone"]
        stacks = ""
        if shutil.which("gdb"):
            try:
                stacks = subprocess.run(["gdb", "-p", str(self.process.pid), "-batch", "-ex", "thread apply all bt 12"],
                                        capture_output=True, text=True, timeout=120).stdout
            except (OSError, subprocess.SubprocessError):
                stacks = "(gdb gave no stacks)"
            stacks = "\n".join(line for line in stacks.splitlines() if line.startswith(("#", "Thread")))
        try:
            used = "%.1f" % self.processor_seconds()
        except OSError:
            used = "no"
        return "%s, %s processor seconds\n%s" % (" ".join(state), used, stacks)

    def processor_seconds(self):
        """The processor time the program has used so far (user and system, all its threads)."""
        with open("/proc/%d/stat" % self.process.pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def wait_value(self, expression, wanted, timeout=WAIT, message=None):
        """Waits, a frame at a time, until a getter's value (read through eval) is the number
        wanted, as a player waits for what he sees to change."""
        end = wait_deadline(timeout)
        while True:
            value = float(self.value(expression))
            if value == wanted:
                return
            if time.time() >= end:
                raise PathFailed("%s: %s" % (self.name, message or "%s stayed %g" % (expression, value)))
            self.frames(1)

    def asks(self, commands, batch=300):
        """The answers to several commands that only read state, sent together: the console runs
        every line waiting in one frame, so a batch costs one frame, not one a command. A list of
        line lists, in the commands' order."""
        answers = []
        for start in range(0, len(commands), batch):
            part = commands[start:start + batch]
            for command in part:
                check(command.split()[0] in READ_COMMANDS or READ_EVAL.match(command),
                      "asks: %r is no command that only reads state" % command)
            since = self.mark()
            first = self.mark_count + 1
            self.mark_count += len(part)
            self.send("\n".join("echo ask begin %d\n%s\necho ask end %d" % (first + k, command, first + k)
                                for k, command in enumerate(part)))
            self.wait_for(r"^ask end %d$" % self.mark_count, since)
            with self.changed:
                lines = self.lines[since:]
            for k, command in enumerate(part):
                begin = lines.index("ask begin %d" % (first + k))
                end = lines.index("ask end %d" % (first + k))
                echoes = {command, "echo ask end %d" % (first + k)}
                answers.append([line for line in lines[begin + 1:end] if "frame mark " not in line and line not in echoes])
        return answers

    def values(self, expressions):
        """The values of several getters read together through eval (see asks); None for one
        whose eval faulted (an object that left the scene meanwhile)."""
        results = []
        for lines in self.asks(["eval " + e for e in expressions]):
            value = None
            for line in lines:
                if line.startswith("eval: ") and "==" in line:
                    value = line[len("eval: "):].split("==", 1)[1].rstrip(".")
            results.append(value)
        return results

    def close_counting(self):
        """Closes the program (see close) and prints the processor seconds it used, so that every
        run says what each program of a path cost."""
        used = None
        try:
            used = self.processor_seconds()
        except (OSError, IndexError, ValueError):
            pass
        self.close()
        if used is not None:
            print("  %s %s: %.1f processor s" % (self.run.current, self.name, used), flush=True)


class Run:
    """A run of paths on one screen: the program under test, the source tree, a scratch folder."""

    def __init__(self, source, kv4, width, height, keep=False):
        self.source, self.kv4 = source, kv4
        self.folder = tempfile.mkdtemp(prefix="kv4-paths-")
        self.pictures = os.path.join(self.folder, "pictures")
        os.makedirs(self.pictures)
        self.keep = keep
        self.screen = Screen(width, height, self.folder)
        self.games = []
        self.current = ""

    def start(self, name, args=(), folder=None, env=None):
        """A program started in a fresh game folder (or in the folder of an earlier one), its window found;
        env adds variables to its environment (LANG=...)."""
        game = Game(self, name, args, folder, env)
        self.games.append(game)
        game.find_window()
        return game

    def end_path(self):
        for game in self.games:
            game.close_counting()
        self.games = []
        self.release_ports()

    def hold_ports(self):
        """Waits until no other run of paths on this machine uses the game's configured ports (a
        host listens on the bundled configuration's port), then holds them until the path ends."""
        import fcntl
        if getattr(self, "ports_lock", None) is not None:
            return
        self.ports_lock = open(os.path.join(tempfile.gettempdir(), "kv4-paths-ports.lock"), "w")
        fcntl.flock(self.ports_lock, fcntl.LOCK_EX)

    def release_ports(self):
        if getattr(self, "ports_lock", None) is not None:
            self.ports_lock.close()
            self.ports_lock = None

    def close(self, failed):
        self.end_path()
        self.screen.close()
        if failed or self.keep:
            print("the run's folders and pictures: %s" % self.folder)
        else:
            shutil.rmtree(self.folder, ignore_errors=True)


def layout_box(game_folder, layout, element_id):
    """An element's rectangle (x, y, width, height) in the layouts' 1024 x 768 units, read from a
    bundled layout ("base:UI/..." or a path under base/): its own place plus its containers'."""
    import xml.etree.ElementTree as ElementTree
    path = layout.replace("base:", "base/").replace("\\", "/")
    tree = parse_layout(os.path.join(game_folder, path))
    parents = {child: parent for parent in tree.iter() for child in parent}
    for element in tree.iter():
        if element.get("id") == element_id:
            x, y = float(element.get("x", 0)), float(element.get("y", 0))
            w, h = float(element.get("width", 0)), float(element.get("height", 0))
            parent = parents.get(element)
            while parent is not None:
                x += float(parent.get("x", 0))
                y += float(parent.get("y", 0))
                parent = parents.get(parent)
            return x, y, w, h
    raise PathFailed("%s has no element %s" % (layout, element_id))


def click_element(game, layout, element_id, button=1):
    """Clicks the middle of a layout's element."""
    x, y, w, h = layout_box(game.folder, layout, element_id)
    game.click_ui(x + w / 2, y + h / 2, button)


def make_unwritable(folder):
    """Makes a folder that the program made one it cannot write: no file can be created, renamed
    or removed in it. A normal user's folder loses its write permission; the super-user ignores
    permissions, so there the folder is made immutable (chattr, on file systems that have it).
    False when neither works here."""
    if os.geteuid() != 0:
        os.chmod(folder, 0o555)
    elif shutil.which("chattr") is None or subprocess.run(
            ["chattr", "+i", folder], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        return False
    probe = os.path.join(folder, ".kv4-write-probe")
    try:
        os.close(os.open(probe, os.O_CREAT | os.O_WRONLY, 0o644))
    except OSError:
        return True
    os.remove(probe)
    make_writable(folder)
    return False


def make_writable(folder):
    """Undoes make_unwritable."""
    if os.geteuid() == 0 and shutil.which("chattr") is not None:
        subprocess.run(["chattr", "-i", folder], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.chmod(folder, 0o755)


def parse_layout(path):
    """A bundled layout as an element tree. The program's reader takes a bare "<" or ">" inside an
    attribute's value (the options' arrow buttons are labelled so); escaped here for Python's."""
    import xml.etree.ElementTree as ElementTree
    with open(path, "rb") as source:
        text = source.read().decode("utf-8", "replace")
    quoted = re.sub(r'"[^"]*"', lambda m: m.group(0).replace("<", "&lt;").replace(">", "&gt;"), text)
    return ElementTree.ElementTree(ElementTree.fromstring(quoted.encode("utf-8")))


def read_dds(path):
    """An uncompressed 32-bit DDS picture (the bundled icons are written so) as a Picture with its
    alpha; fails for any other kind."""
    with open(path, "rb") as source:
        data = source.read()
    check(len(data) >= 128 and data[:4] == b"DDS ", "%s is no DDS picture" % path)
    height, width = struct.unpack_from("<II", data, 12)
    bits = struct.unpack_from("<I", data, 88)[0]
    masks = struct.unpack_from("<IIII", data, 92)
    check(bits == 32 and len(data) >= 128 + 4 * width * height, "%s is not an uncompressed 32-bit DDS" % path)

    def channel(value, mask):
        return (value & mask) >> ((mask & -mask).bit_length() - 1) if mask else 255

    words = struct.unpack_from("<%dI" % (width * height), data, 128)
    pixels = [(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2])) for v in words]
    return Picture(width, height, pixels, [channel(v, masks[3]) for v in words])


def element_showing(game, layout, element_ids, wanted, others, within=40.0):
    """Which of a bundled layout's elements shows one of the pictures `wanted`, as the player
    tells icons apart by their look: the element whose picture on the screen comes nearest to a
    wanted picture, nearer than to any of `others` and within `within` (Picture.unlikeness).
    Its id, or None when no element shows one."""
    best = None
    for element_id in element_ids:
        x, y, w, h = layout_box(game.folder, layout, element_id)
        left, top = game.ui(x, y)
        right, bottom = game.ui(x + w, y + h)
        # The border pixels take some of the neighbours' when the layout is scaled.
        seen = game.picture(left + 1, top + 1, max(1, right - left - 2), max(1, bottom - top - 2))
        near = min(seen.unlikeness(icon) for icon in wanted)
        if near <= within and all(near < seen.unlikeness(icon) for icon in others):
            if best is None or near < best[0]:
                best = (near, element_id)
    return best[1] if best is not None else None


def read_screen_rect(path, x, y, w, h):
    """The pixels of a rectangle of the screen's dump as read_rect gives them, read a row at a time
    rather than a pixel at a time for the dump the virtual X server writes (32 bits a pixel, least
    significant byte first, red, green and blue masks of a byte each): a window's picture takes
    a seventh of the time, in which the program draws frames nobody looks at. Any other dump, or a
    rectangle off the screen, is read_rect's."""
    with open(path, "rb") as dump:
        data = dump.read()
    if len(data) < 100:
        return read_rect(path, x, y, w, h)
    head = struct.unpack(">25I", data[:100])
    header_size, width, height = head[0], head[4], head[5]
    byte_order, bits_per_pixel, bytes_per_line = head[7], head[11], head[12]
    if bits_per_pixel != 32 or byte_order != 0 or head[14:17] != (0xff0000, 0xff00, 0xff) or \
            x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > width or y + h > height:
        return read_rect(path, x, y, w, h)
    start = header_size + head[19] * 12
    pixels = []
    for row in range(y, y + h):
        offset = start + row * bytes_per_line + x * 4
        line = data[offset:offset + w * 4]
        if len(line) < w * 4:
            return read_rect(path, x, y, w, h)
        pixels.extend(zip(line[2::4], line[1::4], line[0::4]))
    return pixels
