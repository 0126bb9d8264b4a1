#!/usr/bin/env python3
"""Writes the shot clock's two tones, scoring/sounds/warning.wav and end.wav.

Small on purpose (22,050 Hz, 16-bit mono): the warning is two short high beeps, the end one
longer, lower tone. Each beep fades in and out over 5 ms so that it starts and stops without a
click. Run from the repository's root: python3 scripts/make-tones.py
"""
import math
import struct
import wave

RATE = 22050


def tone(path, parts):
    frames = bytearray()
    for freq, secs, gap in parts:
        for i in range(int(RATE * secs)):
            t = i / RATE
            env = min(1.0, t / 0.005, (secs - t) / 0.005)
            sample = 0.6 * 32767 * env * math.sin(2 * math.pi * freq * t)
            frames += struct.pack('<h', int(sample))
        frames += b'\0\0' * int(RATE * gap)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


tone('scoring/sounds/warning.wav', [(1760, 0.12, 0.08), (1760, 0.12, 0.0)])
tone('scoring/sounds/end.wav', [(880, 0.9, 0.0)])
