/*
 * Plays the sound file at a path through QSound's static play.
 */
#include <notification/SoundPlayer.h>

#include <QSound>

namespace Notification {

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::play(const QString& path)
{
    QSound::play(path);
}

}  // namespace Notification
