#include "TonePlayer.h"

#include <QSoundEffect>
#include <QUrl>

// The tones live in the static library: its resources must be registered by hand.
static void initSoundResources() { Q_INIT_RESOURCE(sounds); }

namespace scoring {

namespace {

// QSoundEffect loads each short WAV once and plays it without blocking; without a device it
// stays silent and reports the error on its status only.
class SoundEffectPlayer final : public TonePlayer
{
public:
    SoundEffectPlayer()
    {
        initSoundResources();
        m_warning.setSource(QUrl(QStringLiteral("qrc:/sounds/warning.wav")));
        m_end.setSource(QUrl(QStringLiteral("qrc:/sounds/end.wav")));
    }

    void play(Tone tone) override
    {
        QSoundEffect& effect = tone == Tone::End ? m_end : m_warning;
        // The end cuts the warning short rather than sounding over it.
        if (tone == Tone::End)
            m_warning.stop();
        effect.play();
    }

private:
    QSoundEffect m_warning;
    QSoundEffect m_end;
};

TonePlayer::Factory g_factory = nullptr;

} // namespace

std::unique_ptr<TonePlayer> TonePlayer::create()
{
    return g_factory ? g_factory() : std::make_unique<SoundEffectPlayer>();
}

void TonePlayer::setFactory(Factory factory) { g_factory = factory; }

} // namespace scoring
