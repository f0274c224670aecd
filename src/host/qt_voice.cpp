#include "host/qt_voice.h"

#include "host/desktop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextToSpeech>

#include <optional>
#include <unistd.h>

namespace host {

void UtteranceEnd::said(bool wasSpeaking)
{
    stopped(wasSpeaking);
    m_waiting = true;
}

void UtteranceEnd::stopped(bool wasSpeaking)
{
    if (wasSpeaking)
        ++m_stale;
    m_waiting = m_begun = false;
}

bool UtteranceEnd::changed(bool speaking)
{
    if (m_stale > 0) {
        // A cut-off text's own start, or its stop, which ends it.
        if (!speaking)
            --m_stale;
        return false;
    }
    if (speaking) {
        m_begun = m_waiting;
        return false;
    }
    const bool ended = m_waiting && m_begun;
    if (ended)
        m_waiting = m_begun = false;
    return ended;
}

namespace {

constexpr auto kEngine = "speechd";

class QtVoice final : public Voice {
public:
    QtVoice()
    {
        if (!QTextToSpeech::availableEngines().contains(QLatin1String(kEngine)))
            return;
        m_speech = std::make_unique<QTextToSpeech>(QString::fromLatin1(kEngine));
        QObject::connect(m_speech.get(), &QTextToSpeech::stateChanged, m_speech.get(),
                         [this](QTextToSpeech::State state) {
                             if (!m_end.changed(state == QTextToSpeech::Speaking) || !m_done)
                                 return;
                             // The call may say the next text, which sets the next one.
                             const std::function<void()> done = std::move(m_done);
                             m_done = nullptr;
                             done();
                         });
    }

    QString problem() override
    {
        if (!m_speech)
            return QStringLiteral("the toolkit's speech-dispatcher plugin is not installed");
        if (m_speech->state() == QTextToSpeech::Error)
            return m_speech->errorString();
        // Asked of the service once: a voice does not go away.
        if (!m_hasVoice)
            m_hasVoice = !m_speech->availableVoices().isEmpty();
        return *m_hasVoice ? QString() : QStringLiteral("the speech service has no voice");
    }

    void say(const QString& text, std::function<void()> done) override
    {
        if (!m_speech)
            return;
        // Qt stops the text before only when it knows it began; one that has not begun yet
        // would be spoken first.
        m_end.said(stopOwn());
        m_done = std::move(done);
        m_speech->say(text);
    }

    void stop() override
    {
        if (!m_speech)
            return;
        m_end.stopped(stopOwn());
        m_done = nullptr;
    }

    void setRate(double rate) override
    {
        if (m_speech)
            m_speech->setRate(rate);
    }

private:
    // Stops what this program's voice still has to say; whether it was speaking. The
    // service's stop stops every client's speech, a screen reader's too, so it is asked
    // only while a text of this program's is still to be said.
    bool stopOwn()
    {
        const bool speaking = m_speech->state() == QTextToSpeech::Speaking;
        if (speaking || m_end.waiting())
            m_speech->stop();
        return speaking;
    }

    std::unique_ptr<QTextToSpeech> m_speech;
    UtteranceEnd m_end;
    std::optional<bool> m_hasVoice;
    std::function<void()> m_done;
};

} // namespace

std::unique_ptr<Voice> makeQtVoice() { return std::make_unique<QtVoice>(); }

bool qtScreenReaderRunning()
{
    // GNOME's and KDE's screen reader switch. A plain call, without the introspection a
    // proxy object would make, and not waiting long for a bus that does not answer.
    QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 500);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().front().value<QDBusVariant>().variant().toBool())
        return true;
    // Orca started by hand or by a key leaves the switch as it was; it names its process.
    const uint me = uint(getuid());
    for (const QFileInfo& process : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        process.fileName().toUInt(&number);
        if (!number || process.ownerId() != me)
            continue;
        QFile comm(process.filePath() + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "orca")
            return true;
    }
    return false;
}

} // namespace host
