#pragma once

// Plays the alert of a new notification. The default hands the file to
// QSound; tests and machines without audio put another player in its place.

#include <QString>

namespace Notification {

class SoundPlayer {
public:
    virtual ~SoundPlayer();
    virtual void play(const QString& path);
};

}  // namespace Notification
