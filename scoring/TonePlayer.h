#pragma once

#include <memory>

namespace scoring {

// The shot clock's two tones. The program makes one only once the countdown is switched on, so
// that a scoreboard without it never opens an audio device. Where there is no audio device the
// tones are simply not heard: nothing waits and no box opens.
class TonePlayer
{
public:
    enum class Tone { Warning, End };

    virtual ~TonePlayer() = default;
    virtual void play(Tone tone) = 0;

    // The factory's player, or the one that plays the WAV files of the resources.
    static std::unique_ptr<TonePlayer> create();

    // What create() makes; nullptr restores the real one. Tests install their own to see which
    // tones are asked for, without any audio.
    using Factory = std::unique_ptr<TonePlayer> (*)();
    static void setFactory(Factory factory);
};

} // namespace scoring
