# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window as a blind user hears it: Orca speaking through
speech-dispatcher (espeak-ng into a null audio driver), keys pressed with
xdotool, and the phrases Orca spoke after each key read back from the
"SPEECH OUTPUT:" lines of its debug log. Run inside a private session bus
with DISPLAY set and a window manager running; the folder holds the
program's source file, and HOME, the settings and the log go there too.
Usage: screen_reader.py PROGRAM FOLDER"""
import datetime
import json
import os
import re
import signal
import subprocess
import sys
import time

program, folder = sys.argv[1], sys.argv[2]

# What the user does | the phrases Orca must speak for it, in that order |
# phrases it may speak then only so many times. A wanted phrase is heard
# when it stands as whole words in a spoken one, after what came before it:
# Orca 43 speaks a label and its value in one utterance ("…: 8 spin
# button"), Orca 48 puts the role between them. The source file
# holds 1 Kiss Ádám, 2 Nagy Éva, 1 Tóth Ödön, 2 Szabó Piroska; the window's
# captions are the same in every language, the words that are only heard
# are in the user's: a phrase given as {language: phrase} is one of those.
STEPS = [
    ("start", ["1.Lista"], {}),
    ("Tab", ["2.Lista"], {}),
    ("Tab", ["Megnyitás"], {}),
    ("space", [], {}),
    # Entering a list with nothing selected speaks its first line once,
    # and the first Down the line it selects.
    ("shift+Tab", ["2.Lista", "2 Nagy Éva"], {"2 Nagy Éva": 1}),
    ("shift+Tab", ["1.Lista", "1 Kiss Ádám"], {"1 Kiss Ádám": 1}),
    ("Down", ["1 Kiss Ádám"], {}),
    ("Down", ["1 Tóth Ödön"], {}),
    ("Tab", ["2.Lista", "2 Nagy Éva"], {}),
    ("Tab", ["Megnyitás"], {}),
    ("Tab", ["Mentés", {"en": "1.Lista to 10d_1.txt", "hu": "1.Lista a 10d_1.txt fájlba"}], {}),
    ("Tab", ["Mentés", {"en": "2.Lista to 10d_2.txt", "hu": "2.Lista a 10d_2.txt fájlba"}], {}),
    ("Tab", ["Kilépés"], {}),
    # A colour in words first, then the entry's name.
    ("Tab", ["Háttér szine:", {"en": "button face, system colour, clBtnFace",
                               "hu": "gomb felülete, rendszerszín, clBtnFace"}], {}),
    ("Down", [{"en": "button highlight, system colour, clBtnHighlight",
               "hu": "gomb világos éle, rendszerszín, clBtnHighlight"}], {}),
    ("Up", [{"en": "button face, system colour, clBtnFace",
             "hu": "gomb felülete, rendszerszín, clBtnFace"}], {}),
    ("Tab", ["1.Lista szine:", {"en": "white, clWhite", "hu": "fehér, clWhite"}], {}),
    ("Down", [{"en": "pale green, clMoneyGreen", "hu": "halványzöld, clMoneyGreen"}], {}),
    ("Tab", ["2.Lista szine:", {"en": "white, clWhite", "hu": "fehér, clWhite"}], {}),
    # A spin edit: its label, then its value; each new value at once.
    ("Tab", ["2.Lista betűmérete:", "8"], {"8": 0}),
    ("Up", ["9"], {}),
    ("Up", ["10"], {}),
    ("Down", ["9"], {}),
    ("Tab", ["1.Lista betűmérete:", "8"], {"8": 0}),
    # The first step after the move, to the value the other one last had:
    # Orca 43 keeps one last value for the whole program and drops a new
    # one equal to it, whichever object it comes from (Orca 48 keeps one
    # per object), so there it is only noted.
    ("Up", ["9"], {}, "Orca 48"),
    ("Down", ["8"], {}),
    ("shift+Tab", ["2.Lista betűmérete:", "9"], {"9": 0}),
    ("Tab", ["1.Lista betűmérete:", "8"], {"8": 0}),
    ("1", ["1"], {}),  # typed over the selected digits
    ("2", ["12"], {}),
    # The mouse on the first spin edit's arrows (its up arrow, its down
    # arrow): each click's value is spoken.
    ("click 160 172", ["10"], {}),
    ("click 160 186", ["9"], {}),
]

def orca_version():
    import orca.orca_platform
    return tuple(int(part) for part in orca.orca_platform.version.split(".")[:2])


ORCA_VERSION = orca_version()

# Only words, digits and the punctuation of captions and file names: a
# reader spells out any other symbol ("→" as "right arrow").
UNSPOKEN_SYMBOL = re.compile(r"[^\w\s.,:;!?'\"„”()-]")

# Orca's words for "selected" in the languages the test runs in.
SELECTED = {"en": {"selected"}, "hu": {"kijelölve", "kiválasztott"}}

failures = []


def fail(what):
    failures.append(what)
    print("FAIL:", what, file=sys.stderr)


log = os.path.join(folder, "orca.log")
# The phrase, then the voice Orca asked for (Orca 48 puts a space between).
stamped = re.compile(r"(\d\d):(\d\d):(\d\d)\.(\d{6}) - SPEECH OUTPUT: '(.*)' ?(\{.*\})?$")


def spoken(start, end):
    """The phrases of the log's speech lines stamped from start until end."""
    phrases = []
    with open(log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = stamped.match(line)
            if not match:
                continue
            h, m, s, us = (int(x) for x in match.groups()[:4])
            stamp = start.replace(hour=h, minute=m, second=s, microsecond=us)
            if start <= stamp and (end is None or stamp < end):
                phrases.append(match.group(5))
    return phrases


def end_of(wanted, phrase, start):
    """Where wanted ends in phrase from start on, standing as whole words
    (after a space or at the beginning, before a space, a full stop or
    the end); -1 where it does not."""
    at = phrase.find(wanted, start)
    while at >= 0:
        end = at + len(wanted)
        if (at == 0 or phrase[at - 1] == " ") and (end == len(phrase) or phrase[end] in " ."):
            return end
        at = phrase.find(wanted, at + 1)
    return -1


def in_order(phrases, wanted):
    index, offset = 0, 0
    for want in wanted:
        while index < len(phrases):
            end = end_of(want, phrases[index], offset)
            if end >= 0:
                offset = end
                break
            index, offset = index + 1, 0
        else:
            return False
    return True


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.2)
    return condition()


def settings():
    """Orca's own settings folder: speech through speech-dispatcher, no
    braille, no echo of keys, characters or words."""
    prefs = os.path.join(folder, "orca")
    os.makedirs(prefs)
    general = {
        "enableSpeech": True, "speechServerFactory": "orca.speechdispatcherfactory",
        "enableBraille": False, "enableBrailleMonitor": False,
        "enableKeyEcho": False, "enableEchoByCharacter": False,
        "enableEchoByWord": False, "enableEchoBySentence": False,
        "activeProfile": ["Default", "default"], "startingProfile": ["Default", "default"],
    }
    with open(os.path.join(prefs, "user-settings.conf"), "w") as conf:
        json.dump({"general": general, "profiles": {"default": {"profile": ["Default", "default"]}},
                   "pronunciations": {}, "keybindings": {}}, conf)
    return prefs


def speech_dispatcher_config():
    """espeak-ng into libao's null driver: the whole speech path runs, and
    nothing needs a sound card."""
    home = os.environ["HOME"]
    with open(os.path.join(home, ".libao"), "w") as libao:
        libao.write("default_driver=null\n")
    conf_dir = os.path.join(os.environ["XDG_CONFIG_HOME"], "speech-dispatcher")
    os.makedirs(conf_dir)
    with open(os.path.join(conf_dir, "speechd.conf"), "w") as conf:
        conf.write('AudioOutputMethod "libao"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                   'DefaultModule espeak-ng\n'
                   'LogLevel 4\n')  # enough to log the audio it sends


# Orca runs from its own script with its debug log line-buffered, so that
# nothing is lost however it ends; another user's Orca on the same machine
# is none of the test's business; and on a busy machine its start may take
# longer than the 10 s after which it gives itself up for hung.
ORCA = """
import builtins, runpy, sys
import orca.settings
orca.settings.timeoutTime = 90
log, prefs = sys.argv[1], sys.argv[2]
real_open = builtins.open
def open_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)
builtins.open = open_line_buffered
sys.argv = ["orca", "-u", prefs, "--debug-file", log]
orca = runpy.run_path("/usr/bin/orca", run_name="orca_script")
orca["otherOrcas"] = lambda: []
sys.exit(orca["main"]())
"""


def stop(process, what, seconds=5):
    """Ends a process by its id, killing it when it will not end in time."""
    if process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(seconds)
    except subprocess.TimeoutExpired:
        print(f"note: {what} did not end in {seconds} s, killed", file=sys.stderr)
        process.kill()
        process.wait()


def stop_speech_dispatcher():
    pid_file = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid",
                            "speech-dispatcher.pid")
    try:
        with open(pid_file) as pid:
            os.kill(int(pid.read().strip()), signal.SIGTERM)
    except (OSError, ValueError):
        pass


def check_audio():
    """speech-dispatcher took the phrases to espeak-ng and sent its samples
    to libao's null driver: the whole path a user hears ran."""
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "log",
                        "speech-dispatcher.log")
    try:
        with open(path, errors="replace") as log_file:
            text = log_file.read()
    except OSError:
        fail("speech-dispatcher wrote no log: it did not run")
        return
    if "Using libao audio output method" not in text or "Sent to audio" not in text:
        fail("speech-dispatcher sent no speech through libao")


def press(step, window):
    if step.startswith("click "):
        _, x, y = step.split()
        subprocess.run(["xdotool", "mousemove", "--window", window, x, y, "click", "1"],
                       check=True)
    else:
        subprocess.run(["xdotool", "key", step], check=True)


def main():
    language = "hu" if os.environ.get("LANG", "").startswith("hu") else "en"
    speech_dispatcher_config()
    prefs = settings()
    orca = subprocess.Popen([sys.executable, "-c", ORCA, log, prefs],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    app = None
    try:
        if not wait_for(lambda: os.path.exists(log) and spoken(datetime.datetime.min, None), 120):
            fail("Orca spoke nothing after starting")
            return
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        start = datetime.datetime.now()
        app = subprocess.Popen([program], cwd=os.path.join(folder, "work"), env=env)
        window = None
        for step, phrases_wanted, most, *since in STEPS:
            wanted = [w[language] if isinstance(w, dict) else w for w in phrases_wanted]
            if step != "start":
                start = datetime.datetime.now()
                press(step, window)
            heard = wait_for(lambda: in_order(spoken(start, None), wanted), 10)
            time.sleep(0.7)  # what follows the wanted phrases belongs to the step too
            if window is None:
                window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                         "^Fájlkezelés$"], capture_output=True,
                                        text=True).stdout.split()[0]
            phrases = spoken(start, None)
            if not heard and since and ORCA_VERSION < (48,):
                print(f"note: {language} {step}: not heard, as before {since[0]}: {phrases}")
            elif not heard:
                fail(f"{language} {step}: wanted {wanted}, heard {phrases}")
            for phrase, times in most.items():
                count = sum(p.rstrip(".") == phrase for p in phrases)
                if count > times:
                    fail(f"{language} {step}: {phrase!r} spoken {count} times: {phrases}")
            for phrase in phrases:
                if UNSPOKEN_SYMBOL.search(phrase):
                    fail(f"{language} {step}: a symbol read out in {phrase!r}")
            selected = sum(bool(SELECTED[language] & set(p.rstrip(".").split())) for p in phrases)
            if selected > 1:
                fail(f"{language} {step}: 'selected' {selected} times: {phrases}")
            print(f"{language} {step}: {phrases}")
    finally:
        if app:
            stop(app, "the program")
        stop(orca, "Orca")
        stop_speech_dispatcher()
    check_audio()


main()
if failures:
    sys.exit(1)
print("PASS: Orca speaks every step")
