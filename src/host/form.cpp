#include "host/form.h"

#include "host/error.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace host {

// One load of the window, and the owner of its controls: a control of a load that has
// been unloaded, still held by a running handler, tells nobody what it changes.
struct Form::State final : ControlOwner {
    explicit State(Form& form) : form(form) {}
    const char* name() const override { return form.name(); }
    float twipsPerPixel() const override { return 1440.0f / float(dpi); }
    qreal devicePixelRatio() const override { return widget ? widget->devicePixelRatioF() : form.m_host.devicePixelRatio(); }
    qreal zoom() const override { return form.m_host.zoom(); }
    void changed(Control& control, const Change& change) override
    {
        if (form.m_state.get() == this)
            form.changed(control, change);
    }
    std::unique_ptr<Printer> print(const PrintSettings& settings) override { return form.m_host.printDialog(settings, form); }

    Form& form;
    // Lives as long as the load is the window's: what holds a Load sees it lapse.
    std::shared_ptr<const int> alive = std::make_shared<const int>(0);
    std::vector<std::unique_ptr<Control>> controls;
    QPointer<QWidget> widget; // the view's; gone once the event loop deleted it
    FormView* view = nullptr;
    float width = 0, height = 0;
    QColor back;
    Picture picture;
    int dpi = 96;
    // What the window said to assistive technology, and what waits to be said.
    AnnouncementQueue speech;
    QElapsedTimer clock;
    QPointer<QTimer> speechDue;
};

namespace {

const std::vector<std::unique_ptr<Control>> kNoControls;

} // namespace

Form::Form(WindowHost& host, const StoredWindow& layout) : m_host(host), m_layout(layout) { m_host.registerForm(*this); }

Form::~Form()
{
    m_host.unregisterForm(*this);
    // At the end of the run no event loop will delete the widgets later.
    if (m_state)
        m_dying.push_back(std::move(m_state));
    for (auto& s : m_dying)
        delete s->widget.data();
}

void Form::Load()
{
    if (m_state)
        return;
    if (m_host.ending())
        throw Stop{};
    auto state = std::make_unique<State>(*this);
    state->dpi = m_host.pixelsPerInch();
    state->speech.setGap(m_speechGap);
    state->width = m_layout.width;
    state->height = m_layout.height;
    state->back = colourFromHex(m_layout.backColour);
    if (m_layout.picture)
        state->picture = Picture::fromAsset(m_layout.picture);
    // The window counts as loaded before its controls and its load handler, so that a
    // reference from inside the load does not load it a second time.
    m_state = std::move(state);
    ++m_loads;
    try {
        for (const StoredControl& stored : m_layout.controls)
            m_state->controls.push_back(Control::make(*m_state, stored));
        for (auto& c : m_state->controls)
            if (c->stored().container)
                c->setContainer(&control(c->stored().container));
        FormView& view = m_host.makeView(*this);
        m_state->view = &view;
        m_state->widget = view.widget();
    } catch (...) {
        m_state.reset();
        throw;
    }
    m_host.dispatch(*this, [this] { Form_Load(); });
}

LoadToken Form::thisLoad() const { return m_state ? LoadToken(m_state->alive) : LoadToken(); }

void Form::changed(Control& control, const Change& change)
{
    if (!m_state)
        return;
    if (m_state->widget)
        m_state->view->showChange(control, change);
    controlChanged(control);
}

void Form::Show()
{
    Load();
    if (m_state && m_state->widget)
        m_host.present(*this);
}

void Form::Hide()
{
    if (m_state && m_state->widget && !m_state->widget->isHidden()) {
        m_state->widget->hide();
        m_host.hidden(*this);
    }
}

void Form::Unload()
{
    if (!m_state)
        return;
    const bool shown = m_state->widget && !m_state->widget->isHidden();
    if (m_state->widget)
        m_state->widget->hide();
    m_state->alive.reset();
    m_dying.push_back(std::move(m_state));
    if (m_depth == 0)
        releaseDying();
    if (shown && !m_host.ending())
        m_host.hidden(*this);
}

void Form::closeForEnd() { Unload(); }

void Form::leaveHandler()
{
    if (--m_depth == 0 && !m_dying.empty())
        releaseDying();
}

void Form::releaseDying()
{
    // The widget may be inside the event that ended the last handler: delete it from
    // the event loop. Its controls are ours and no handler of this window runs now.
    for (auto& s : m_dying)
        if (s->widget) {
            s->widget->hide();
            s->widget->deleteLater();
        }
    m_dying.clear();
}

bool Form::isVisible() const { return m_state && m_state->widget && m_state->widget->isVisible(); }

Control* Form::lookup(std::string_view name, int index)
{
    Load();
    for (auto& c : m_state->controls)
        if (name == c->name() && index == c->index())
            return c.get();
    return nullptr;
}

Control& Form::control(std::string_view name, int index)
{
    if (Control* c = lookup(name, index))
        return *c;
    missing(name, index, std::nullopt);
}

bool Form::hasControl(std::string_view name, int index) { return lookup(name, index) != nullptr; }

namespace {

std::string idOf(std::string_view name, int index)
{
    return std::string(name) + (index >= 0 ? "(" + std::to_string(index) + ")" : std::string());
}

} // namespace

void Form::requireStored(std::string_view name, int index, std::optional<Kind> kind) const
{
    for (const StoredControl& c : m_layout.controls)
        if (name == c.name && index == c.index && (!kind || c.kind == *kind))
            return;
    missing(name, index, kind);
}

void Form::missing(std::string_view name, int index, std::optional<Kind> kind) const
{
    for (const StoredControl& c : m_layout.controls)
        if (name == c.name && index == c.index && kind && c.kind != *kind)
            throw Error(std::string(m_layout.name) + "." + idOf(name, index) + " is " + kindName(c.kind) + ", not " +
                        kindName(*kind) + ".");
    std::string what = "control";
    if (kind) {
        const std::string article = kindName(*kind); // "a picture box"
        what = article.substr(article.find(' ') + 1);
    }
    throw Error(std::string(m_layout.name) + " has no " + what + " " + idOf(name, index) + ".");
}

float Form::width()
{
    Load();
    return m_state->width;
}

float Form::height()
{
    Load();
    return m_state->height;
}

void Form::setWidth(float twips)
{
    Load();
    m_state->width = twips;
    if (m_state->widget)
        m_state->view->place();
}

void Form::setHeight(float twips)
{
    Load();
    m_state->height = twips;
    if (m_state->widget)
        m_state->view->place();
}

long Form::backColor()
{
    Load();
    return colourToLong(m_state->back);
}

void Form::setBackColor(long colour)
{
    Load();
    m_state->back = colourFromLong(colour);
    if (m_state->widget)
        m_state->view->backgroundChanged();
}

quintptr Form::hDC()
{
    Load();
    return quintptr(m_state.get());
}

int Form::GetDeviceCaps(quintptr hdc, int index)
{
    if (!hdc)
        throw Error("There is no device context.");
    return index == LOGPIXELSX ? m_host.desktop().logicalDpi() : 0;
}

QImage Form::grabImage() { return widget()->grab().toImage(); }

void Form::PrintForm(Printer& printer)
{
    // The dots the page is drawn at: the printer's, but no coarser than a sheet read at arm's
    // length needs, nor finer than the memory one image of a whole sheet should take.
    constexpr int kFewestDots = 300, kMostDots = 600;
    QWidget* shown = widget();
    const QSizeF pixels = shown->size();
    const QSizeF inches = printer.printableInches();
    if (pixels.isEmpty() || inches.isEmpty())
        throw Error("The printer has no printable area.");
    const qreal inchesPerPixel = std::min(inches.width() / pixels.width(), inches.height() / pixels.height());
    const qreal ratio = inchesPerPixel * std::clamp(printer.dotsPerInch(), kFewestDots, kMostDots);
    // The same painting as the screen's, at that many device pixels per pixel: text and
    // pictures drawn from their sources, not the screen's pixels enlarged.
    QImage sheet((pixels * ratio).toSize(), QImage::Format_RGB32);
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(background());
    {
        const Picture::Unkept once;
        shown->render(&sheet);
    }
    printer.printImage(sheet);
}

QWidget* Form::widget()
{
    Load();
    return m_state->widget;
}

qreal Form::devicePixelRatio() const { return m_state ? m_state->devicePixelRatio() : m_host.devicePixelRatio(); }

float Form::twipsPerPixel() const { return m_state ? m_state->twipsPerPixel() : 1440.0f / 96.0f; }

const std::vector<std::unique_ptr<Control>>& Form::controls() const
{
    return m_state ? m_state->controls : kNoControls;
}

QColor Form::background() const { return m_state ? m_state->back : QColor(Qt::white); }

Picture Form::windowPicture() const { return m_state ? m_state->picture : Picture(); }

QSize Form::pixelSize() const
{
    if (!m_state)
        return {};
    const qreal scale = zoom() / twipsPerPixel();
    return QSize(int(std::lround(m_state->width * scale)), int(std::lround(m_state->height * scale)));
}

void Form::announce(const QString& text, const QString& topic)
{
    if (!m_state)
        return;
    State& state = *m_state;
    if (!state.clock.isValid())
        state.clock.start();
    if (const std::optional<QString> now = state.speech.add(text, state.clock.elapsed(), topic)) {
        if (state.widget)
            say(*now);
        return;
    }
    scheduleSpeech();
}

void Form::scheduleSpeech()
{
    State& state = *m_state;
    const std::optional<long long> due = state.speech.dueAt();
    if (!due || !state.widget)
        return;
    if (!state.speechDue) {
        state.speechDue = new QTimer(state.widget);
        state.speechDue->setSingleShot(true);
        state.speechDue->setTimerType(Qt::PreciseTimer);
        // The timer goes with the load's widget, which may outlive the load a little.
        QObject::connect(state.speechDue, &QTimer::timeout, state.widget, whileLoaded([this] { sayDue(); }));
    }
    if (!state.speechDue->isActive())
        state.speechDue->start(int(std::max(0LL, *due - state.clock.elapsed())));
}

void Form::sayDue()
{
    if (!m_state || !m_state->widget)
        return;
    if (const std::optional<QString> now = m_state->speech.takeDue(m_state->clock.elapsed()))
        say(*now);
    else
        scheduleSpeech(); // woken a little early
}

void Form::say(const QString& text)
{
    m_state->view->say(text);
    m_host.announced(*this, text);
}

void Form::rescale()
{
    if (m_state && m_state->widget)
        m_state->view->rescale();
}

void Form::setSpeechGap(long long ms)
{
    m_speechGap = ms;
    if (m_state)
        m_state->speech.setGap(ms);
}

QString Form::lastAnnouncement() const { return m_state ? m_state->speech.lastSaid() : QString(); }

QString Form::summary() const
{
    if (m_layout.description)
        return QString::fromUtf8(m_layout.description);
    const Picture picture = windowPicture();
    return picture.words().decorative ? QString() : picture.words().description;
}

void Form::closeRequested() { m_host.closeRequested(*this); }

} // namespace host
