#!/usr/bin/env python3
"""Writes the bundled sounds under data/base: the fire and ambient loops, one unit voice with
its command and scream tables, and the soundtracks with their music.

The music is encoded as Ogg Vorbis by the tests' own encoder (tests/support/oggencoder.cpp over
libvorbisenc), which this script compiles into a temporary folder. Everything is synthesised
here and comes out the same on every run; run from anywhere:
python3 devtools/data_make_audio.py
"""
import math
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
BASE = os.path.join(ROOT, "data", "base")
RATE = 22050


class Random:
    """The game's generator: x = x * 214013 + 2531011, (x >> 16) & 0x7fff."""

    def __init__(self, seed):
        self.x = seed & 0xFFFFFFFF

    def next(self):
        self.x = (self.x * 214013 + 2531011) & 0xFFFFFFFF
        return (self.x >> 16) & 0x7FFF

    def uniform(self):
        return self.next() / 32767.0 * 2.0 - 1.0


def clip16(v):
    return max(-32767, min(32767, int(round(v * 32767.0))))


def wav_bytes(samples, channels=1, rate=RATE):
    data = b"".join(struct.pack("<h", clip16(s)) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * 2, channels * 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def write(path, content):
    full = os.path.join(BASE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    mode = "wb" if isinstance(content, bytes) else "w"
    with open(full, mode) as f:
        f.write(content)


def loop_crossfade(samples, fade):
    """The last fade samples blend into the first ones, so the loop has no seam."""
    n = len(samples) - fade
    out = samples[:n]
    for i in range(fade):
        w = i / fade
        out[i] = out[i] * w + samples[n + i] * (1.0 - w)
    return out


# ---------------------------------------------------------------- ambient loops

def fire(seed, seconds, size):
    """Crackling fire: low-passed noise for the roar and short clicks for the crackle."""
    rnd = Random(seed)
    n = int(RATE * seconds)
    out, low = [], 0.0
    cut = 0.02 + 0.03 * size
    crackle = 0.0
    for _ in range(n):
        low += (rnd.uniform() - low) * cut
        if rnd.next() < 6 + 10 * size:
            crackle = rnd.uniform() * (0.5 + 0.2 * size)
        crackle *= 0.93
        out.append(low * (0.6 + 0.3 * size) + crackle)
    return loop_crossfade(out, RATE // 10)


def city(seed, seconds):
    rnd = Random(seed)
    n = int(RATE * seconds)
    out, brown = [], 0.0
    for i in range(n):
        brown = brown * 0.995 + rnd.uniform() * 0.02
        hum = 0.08 * math.sin(2 * math.pi * 55.0 * i / RATE)
        out.append(brown * 3.0 + hum)
    return loop_crossfade(out, RATE // 10)


def birds(seed, seconds):
    rnd = Random(seed)
    n = int(RATE * seconds)
    out = [rnd.uniform() * 0.01 for _ in range(n)]
    for _ in range(7):
        start = rnd.next() * (n - RATE // 4) // 32768
        base = 2500.0 + rnd.next() % 1500
        length = RATE // 8
        phase = 0.0
        for i in range(length):
            t = i / length
            phase += 2 * math.pi * (base + 900.0 * math.sin(math.pi * t)) / RATE
            out[start + i] += 0.3 * math.sin(phase) * math.sin(math.pi * t)
    return loop_crossfade(out, RATE // 10)


# ---------------------------------------------------------------- voice

def voice(pitch, syllables, seed):
    """A short voiced call: a buzz through two formants, one envelope per syllable."""
    rnd = Random(seed)
    length = int(RATE * 0.18)
    out = []
    for k in range(syllables):
        f1, f2 = 500.0 + 250.0 * k, 1500.0 - 200.0 * k
        phase = 0.0
        for i in range(length):
            t = i / length
            phase += 2 * math.pi * pitch * (1.0 + 0.03 * math.sin(2 * math.pi * 6 * i / RATE)) / RATE
            s = 0.5 * math.sin(phase) + 0.25 * math.sin(phase * f1 / pitch) + 0.15 * math.sin(phase * f2 / pitch)
            out.append((s + 0.02 * rnd.uniform()) * math.sin(math.pi * t) * 0.6)
    return out


COMMANDS = [
    ("MoveTo", ["yes01.wav", "yes02.wav"]),
    ("Extinguish", ["yes01.wav"]),
    ("EnterCar", ["yes02.wav"]),
]
SCREAMS = [
    ("Injured", ["help01.wav"]),
    ("Fire", ["help01.wav", "help02.wav"]),
    # The reasons as the persons name them.
    ("injured", ["help01.wav"]),
    ("shot", ["shot01.wav"]),
    ("collapse", ["collapse01.wav"]),
    ("contamination", ["cough01.wav"]),
    ("death", ["death01.wav"]),
    ("treated", ["thanks01.wav"]),
    ("carried", ["carried01.wav"]),
    ("zombie", ["zombie01.wav"]),
]
# The samples of the reasons (pitch, syllables).
REASON_VOICES = {"shot01.wav": (300.0, 1), "collapse01.wav": (180.0, 2), "cough01.wav": (260.0, 3),
                 "death01.wav": (160.0, 1), "thanks01.wav": (170.0, 2), "carried01.wav": (200.0, 2),
                 "zombie01.wav": (90.0, 3)}
VOICE = "male01"


def voice_table(root, element, rows):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<%s version="1">' % root]
    for name, files in rows:
        lines.append('    <%s name="%s">' % (element, name))
        for f in files:
            lines.append('        <sample file="%s"/>' % f)
        lines.append("    </%s>" % element)
    lines.append("</%s>" % root)
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- animals and effects

def call(seed, pitch, seconds, sweep=0.3, noise=0.05):
    """A short call: a tone gliding by the sweep, with a little noise, faded in and out."""
    rnd = Random(seed)
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * pitch * (1.0 + sweep * math.sin(math.pi * t)) / RATE
        s = 0.5 * math.sin(phase) + 0.2 * math.sin(2 * phase)
        out.append((s + noise * rnd.uniform()) * math.sin(math.pi * t) * 0.6)
    return out


# The animals' and effects' samples: file below Audio/fx, pitch, length in seconds.
CALLS = [
    ("Animals/doggy01.wav", 600.0, 0.25), ("Animals/Dog01.wav", 550.0, 0.3), ("Animals/Dog03.wav", 700.0, 0.3),
    ("Animals/Dog04.wav", 500.0, 0.25), ("Animals/Catty01.wav", 900.0, 0.4), ("Animals/Catty02.wav", 1000.0, 0.4),
    ("Animals/Catty03.wav", 1200.0, 0.3), ("Animals/sheepish01.wav", 320.0, 0.5),
    ("Animals/sheepish02.wav", 350.0, 0.5), ("Animals/Sheepisch03.wav", 420.0, 0.4),
    ("Animals/Cowish01.wav", 140.0, 0.7), ("Animals/Cowish02.wav", 150.0, 0.7), ("Animals/Cowish03.wav", 170.0, 0.5),
    ("Animals/Horsey02.wav", 380.0, 0.5), ("Animals/Horsey03.wav", 400.0, 0.5), ("Animals/Horsey04.wav", 450.0, 0.4),
    ("Animals/wolf01.wav", 450.0, 0.8), ("Animals/wolf02.wav", 480.0, 0.8), ("Animals/wolf03.wav", 600.0, 0.4),
    ("Animals/wolf04.WAV", 420.0, 0.9), ("Animals/wolf05.WAV", 440.0, 0.9),
    ("Animals/Polarbear01.wav", 110.0, 0.6), ("Animals/Polarbear02.wav", 130.0, 0.5),
    ("Animals/Polarbear03.wav", 150.0, 0.4), ("Animals/Polarbear04.wav", 170.0, 0.4),
    ("Animals/Crowish01.wav", 1300.0, 0.3), ("Animals/Crowish02.wav", 1200.0, 0.3),
    ("Animals/Dovey02.wav", 700.0, 0.4), ("Animals/seagull01.wav", 1800.0, 0.4),
    ("misc/zombie_walking.wav", 80.0, 0.6),
    # the multiplayer radar ping and the free-play results
    ("misc/72_ecg_heartbeat.wav", 90.0, 0.3), ("misc/points.wav", 880.0, 0.3), ("misc/failed.wav", 220.0, 0.4),
    # the info bar's flat line
    ("misc/73_ecg_flatline.wav", 1000.0, 1.0),
]

# The superstructures' samples: the ladder basket's and the crane's motor, a load set down, the water
# cannon's spray, the fire-fighting aircraft, the decontamination shower and the transporter's turbine.
VEHICLE_SOUNDS = [
    ("vehicles/Basket01.wav", 90.0, 1.0, 0.1), ("vehicles/Dropdown01.wav", 70.0, 0.4, 0.3),
    ("vehicles/extinguish01.wav", 400.0, 1.0, 0.6), ("vehicles/Airplane01.wav", 120.0, 2.0, 0.2),
    ("vehicles/decontaminate.wav", 300.0, 1.5, 0.7), ("vehicles/TransEvac03.wav", 200.0, 1.5, 0.3),
]


# Silent samples of the unit actions (below Audio/fx): boarding, the helicopters' rotors, the doors
# and equipment, the jump pads, the hoses and extinguishers, the reanimation, the scout's laptop, the
# felling, the basket and the winch, the roof cannons.
SILENT = [
    "vehicles/CarDoorClose.wav", "vehicles/HydraulicCarClose.wav", "vehicles/Rotor02.wav",
    "vehicles/Rotor03.wav", "vehicles/Thwrotor02.wav", "vehicles/Thwrotor03.wav", "vehicles/Basket02.wav",
    "vehicles/Winch02.wav", "vehicles/extinguish02.wav", "vehicles/extinguish03.wav",
    "destruction/doordown01.wav", "equipment/Cushion01.wav", "equipment/jumpon.wav", "equipment/Shears01.wav",
    "equipment/axe01.wav", "equipment/chainsaw01.wav", "equipment/chainsaw02.wav",
    "equipment/fireextinguisher01.wav", "equipment/fireextinguisher02.wav", "equipment/hosecoupling.wav",
    "misc/Hose01.wav", "misc/reanimation01.wav", "misc/scoutlaptop.wav", "misc/treefall01.wav",
    "misc/treefall02.wav",
]

# ---------------------------------------------------------------- vehicles

def siren(seed, low, high, period, seconds, wail=False):
    """A siren loop: two tones changing every half period, or a wail gliding between them."""
    rnd = Random(seed)
    n = int(RATE * seconds)
    out, phase = [], 0.0
    for i in range(n):
        t = (i / RATE) % period / period
        if wail:
            pitch = low + (high - low) * (0.5 - 0.5 * math.cos(2 * math.pi * t))
        else:
            pitch = high if t < 0.5 else low
        phase += 2 * math.pi * pitch / RATE
        s = 0.45 * math.sin(phase) + 0.15 * math.sin(3 * phase)
        out.append(s + 0.01 * rnd.uniform())
    return loop_crossfade(out, RATE // 50)


def rumble(seed, seconds, beat, level):
    """A train's rumble: low-passed noise with the knock of the rail joints every beat seconds."""
    rnd = Random(seed)
    n = int(RATE * seconds)
    out, low = [], 0.0
    for i in range(n):
        low += (rnd.uniform() - low) * 0.03
        local = (i / RATE) % beat / beat
        knock = math.sin(2 * math.pi * 70.0 * i / RATE) * math.exp(-30.0 * local)
        out.append(level * (0.8 * low + 0.4 * knock))
    return out


def squeal(seed, seconds):
    """The brake: a high squeal over the rumble, fading out."""
    rnd = Random(seed)
    n = int(RATE * seconds)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * (2400.0 - 600.0 * t) / RATE
        out.append((0.4 * math.sin(phase) + 0.05 * rnd.uniform()) * (1.0 - t))
    return out


# The sirens by file name: low and high pitch, period, wail.
SIRENS = [("Kvsiren01.wav", 440.0, 585.0, 1.2, False), ("Kvsiren02.wav", 470.0, 630.0, 1.0, False),
          ("Kvsiren03.wav", 400.0, 540.0, 1.6, False), ("Kvsiren04.wav", 500.0, 1000.0, 2.0, True),
          ("Kvsiren05.wav", 300.0, 600.0, 2.0, True)]


def write_vehicle_sounds():
    for i, (name, low, high, period, wail) in enumerate(SIRENS):
        write("Audio/fx/sirens/" + name, wav_bytes(siren(600 + i, low, high, period, 2 * period, wail)))
    # The train's running loop, its start (rising knocks) and its brake.
    write("Audio/fx/vehicles/Train01.wav", wav_bytes(loop_crossfade(rumble(611, 2.0, 0.5, 0.6), RATE // 50)))
    start = rumble(612, 2.0, 0.5, 0.6)
    write("Audio/fx/vehicles/Train06.wav", wav_bytes([s * min(1.0, i / (RATE * 1.5)) for i, s in enumerate(start)]))
    write("Audio/fx/vehicles/Train05.wav", wav_bytes(squeal(613, 1.5)))


# ---------------------------------------------------------------- music

NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note(name, octave):
    return 440.0 * 2.0 ** ((NOTES[name] + 12 * (octave - 4)) / 12.0)


CHORDS = [[("A", 3), ("C", 4), ("E", 4)], [("F", 3), ("A", 3), ("C", 4)], [("C", 3), ("E", 3), ("G", 3)],
          [("G", 3), ("B", 3), ("D", 4)]]


def music(seconds, beats_per_second, intensity, seed):
    """Stereo chords with an arpeggio; higher intensity adds a pulse and brighter notes."""
    rnd = Random(seed)
    n = int(RATE * seconds)
    beat = int(RATE / beats_per_second)
    out = []
    for i in range(n):
        b = i // beat
        chord = CHORDS[(b // 4) % len(CHORDS)]
        t = i / RATE
        pad = sum(math.sin(2 * math.pi * note(*c) * t) for c in chord) / 3.0
        arp_note = chord[b % 3]
        local = (i % beat) / beat
        arp = math.sin(2 * math.pi * note(arp_note[0], arp_note[1] + 1) * t) * math.exp(-4.0 * local)
        pulse = 0.0
        if intensity > 0.3:
            pulse = math.sin(2 * math.pi * 55.0 * t) * math.exp(-8.0 * local) * intensity
        noise = rnd.uniform() * 0.01 * intensity
        left = 0.25 * pad + 0.2 * arp * (0.5 + intensity) + 0.3 * pulse + noise
        right = 0.25 * pad + 0.2 * arp * (1.0 - 0.5 * intensity) + 0.3 * pulse - noise
        out.append((left * 0.8, right * 0.8))
    fade = RATE // 50
    for i in range(fade):
        w = i / fade
        out[i] = (out[i][0] * w, out[i][1] * w)
        out[n - 1 - i] = (out[n - 1 - i][0] * w, out[n - 1 - i][1] * w)
    return out


def build_encoder(folder):
    exe = os.path.join(folder, "oggencode")
    cmd = ["c++", "-std=c++20", "-O2", "-I", ROOT, os.path.join(HERE, "oggencode.cpp"),
           os.path.join(ROOT, "tests", "support", "oggencoder.cpp"), "-o", exe, "-lvorbisenc", "-lvorbis", "-logg"]
    subprocess.run(cmd, check=True)
    return exe


def ogg(encoder, folder, frames, path):
    raw = os.path.join(folder, "music.raw")
    with open(raw, "wb") as f:
        f.write(b"".join(struct.pack("<hh", clip16(l), clip16(r)) for l, r in frames))
    out = os.path.join(BASE, path)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run([encoder, "2", str(RATE), "0.0", raw, out], check=True)


SOUNDTRACKS = """<?xml version="1.0" encoding="UTF-8"?>
<soundtracks version="1">
    <soundtrack name="freeplay">
        <music file="mod:Audio/Soundtracks/freeplay_calm.ogg" level="0" id="calm" next="calm">
            <transition target="0.5" mode="fade_sync"/>
            <transition target="1" mode="fade_start" file="mod:Audio/Soundtracks/freeplay_rise.ogg"/>
        </music>
        <music file="mod:Audio/Soundtracks/freeplay_action.ogg" level="0.5" id="action" next="action">
            <transition target="0" mode="fade_sync"/>
            <transition target="1" mode="shortfade_start"/>
        </music>
        <music file="mod:Audio/Soundtracks/freeplay_danger.ogg" level="1" id="danger" next="danger">
            <transition target="0" mode="fade_start"/>
            <transition target="0.5" mode="shortfade_start"/>
        </music>
    </soundtrack>
    <soundtrack name="maintheme">
        <music file="mod:Audio/Soundtracks/01_maintheme.ogg" level="0" id="main" next="main"/>
    </soundtrack>
</soundtracks>
"""


def main():
    write("Audio/Ambient/fire01.wav", wav_bytes(fire(101, 2.0, 0)))
    write("Audio/Ambient/fire02.wav", wav_bytes(fire(102, 2.0, 1)))
    write("Audio/Ambient/fire03.wav", wav_bytes(fire(103, 2.0, 2)))
    write("Audio/Ambient/city01.wav", wav_bytes(city(201, 2.0)))
    write("Audio/Ambient/birds01.wav", wav_bytes(birds(202, 2.0)))

    voices = {"yes01.wav": (140.0, 1), "yes02.wav": (150.0, 2), "help01.wav": (220.0, 2), "help02.wav": (240.0, 3)}
    for variant in (0, 1):
        for name, (pitch, syllables) in sorted(voices.items()):
            if variant == 1 and name.startswith("help"):
                continue  # the second variant answers commands only; screams fall back to folder 0
            samples = voice(pitch * (1.0 + 0.1 * variant), syllables, 300 + variant)
            write("Audio/fx/voices/%s/%d/%s" % (VOICE, variant, name), wav_bytes(samples))
    for name, (pitch, syllables) in sorted(REASON_VOICES.items()):
        write("Audio/fx/voices/%s/0/%s" % (VOICE, name), wav_bytes(voice(pitch, syllables, 350)))
    for i, (name, pitch, seconds) in enumerate(CALLS):
        write("Audio/fx/" + name, wav_bytes(call(500 + i, pitch, seconds)))
    write_vehicle_sounds()
    for i, (name, pitch, seconds, noise) in enumerate(VEHICLE_SOUNDS):
        write("Audio/fx/" + name, wav_bytes(call(600 + i, pitch, seconds, sweep=0.05, noise=noise)))
    for name in SILENT:
        write("Audio/fx/" + name, wav_bytes([0.0] * (RATE // 2)))
    write("Specs/audiocommands.xml", voice_table("commands", "command", COMMANDS))
    write("Specs/audioscreams.xml", voice_table("screams", "reason", SCREAMS))

    with tempfile.TemporaryDirectory() as folder:
        encoder = build_encoder(folder)
        ogg(encoder, folder, music(16.0, 2.0, 0.0, 401), "Audio/Soundtracks/freeplay_calm.ogg")
        ogg(encoder, folder, music(16.0, 2.0, 0.5, 402), "Audio/Soundtracks/freeplay_action.ogg")
        ogg(encoder, folder, music(16.0, 4.0, 1.0, 403), "Audio/Soundtracks/freeplay_danger.ogg")
        ogg(encoder, folder, music(4.0, 4.0, 0.7, 404), "Audio/Soundtracks/freeplay_rise.ogg")
        ogg(encoder, folder, music(24.0, 1.5, 0.3, 405), "Audio/Soundtracks/01_maintheme.ogg")
    write("Audio/Soundtracks/soundtracks.xml", SOUNDTRACKS)
    return 0


if __name__ == "__main__":
    sys.exit(main())
