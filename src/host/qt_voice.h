// The desktop's speech service through Qt's text to speech (speech-dispatcher on Linux).
#pragma once

namespace host {

// Which of the speech service's state changes ends the text last said. They arrive late,
// through the event loop, so those of a text that was cut off may still come after the
// next text was said: one start and one stop for each text cut off while it was spoken.
class UtteranceEnd {
public:
    // A text is said now, cutting off the one before; the service was speaking it.
    void said(bool wasSpeaking);
    // Stopped with nothing after it.
    void stopped(bool wasSpeaking);
    // The service began speaking (true) or went quiet (false). True when this is the end
    // of the text last said, said to its end.
    bool changed(bool speaking);
    // A text said has not been said to its end, nor stopped.
    bool waiting() const { return m_waiting; }

private:
    int m_stale = 0;       // stops still to come from texts cut off
    bool m_waiting = false; // a text is said and has not ended
    bool m_begun = false;   // ... and the service began it
};

} // namespace host
