// A window by name: one object for the whole run whose loaded state (controls and
// widgets) is built from its stored layout at every load and released at unload.
#pragma once

#include "host/announcements.h"
#include "host/desktop.h"
#include "host/events.h"
#include "host/kinds.h"
#include "host/layout.h"

#include <QKeySequence>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace host {

class Form;
namespace testing {
struct Access;
}

// One load of a window, as whatever acts for it later holds it: it lapses when the window
// is unloaded, and a load afresh is another. A default one stands for no load.
class LoadToken {
public:
    LoadToken() = default;
    bool current() const { return !m_alive.expired(); }

private:
    friend class Form;
    explicit LoadToken(std::weak_ptr<const void> alive) : m_alive(std::move(alive)) {}
    std::weak_ptr<const void> m_alive;
};

using Handler = std::function<void(int index, const MouseArgs& args)>;

inline constexpr int LOGPIXELSX = 88;

// The name under which a window's own (background) events are bound.
inline constexpr const char* kWindow = "Form";

// What shows one load of a window: its widgets, made by the program at each load.
class FormView {
public:
    virtual QWidget* widget() = 0;
    virtual void place() = 0; // after the window's size changed
    virtual void backgroundChanged() = 0;
    virtual void showChange(const Control& control, const Change& change) = 0;
    // Says this to assistive technology at once, cutting off what it said before.
    virtual void say(const QString& text) = 0;
    // Shows everything again at the program's zoom.
    virtual void rescale() = 0;

protected:
    ~FormView() = default;
};

// What a window asks of the program that runs it.
class WindowHost {
public:
    virtual void registerForm(Form& form) = 0;
    virtual void unregisterForm(Form& form) = 0;
    virtual Form& form(std::string_view name) const = 0; // throws host::Error for an unknown name
    // Runs a handler of the window through the dispatch boundary.
    virtual void dispatch(Form& form, const std::function<void()>& handler) = 0;
    virtual void DoEvents() = 0;
    virtual void End() = 0;
    virtual bool ending() const = 0;
    virtual int messageBox(const QString& prompt, int style, const QString& title) = 0;
    virtual std::unique_ptr<Printer> printDialog(const PrintSettings& settings, Form& owner) = 0;
    virtual Desktop& desktop() = 0;
    virtual int pixelsPerInch() = 0;
    virtual qreal devicePixelRatio() const = 0; // where windows are shown
    virtual qreal zoom() const = 0;             // how much larger than their layouts windows are shown
    // The program's own keys (zoom, full screen, the keys' help), in whichever window has
    // the keyboard; false for any other key.
    virtual bool runProgramKey(QKeyCombination key) = 0;
    virtual void zoomBy(int direction) = 0; // a step up (> 0) or down
    // The widgets of a window's new load; they live until the window releases them.
    virtual FormView& makeView(Form& form) = 0;
    // The window's widgets are shown in front of the others; hidden ones give the
    // keyboard to the window in front.
    virtual void present(Form& form) = 0;
    virtual void hidden(Form& form) = 0;
    virtual void closeRequested(Form& form) = 0;
    // The window said this to assistive technology (its notice).
    virtual void announced(Form& form, const QString& text) = 0;

protected:
    ~WindowHost() = default;
};

class Form {
public:
    Form(WindowHost& host, const StoredWindow& layout);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const char* name() const { return m_layout.name; }
    const StoredWindow& layout() const { return m_layout; }

    // Loads the window if needed (its load handler runs to the end first), shows it,
    // brings it to the front and activates it.
    void Show();
    void Hide();
    // Hides the window at once and forgets it; its controls are released as soon as
    // none of its handlers is running any more.
    void Unload();
    void Load(); // loads hidden, if not loaded

    bool isLoaded() const { return m_state != nullptr; }
    bool isVisible() const;
    LoadToken thisLoad() const; // no load while unloaded
    // The call for this load only: once the window is unloaded or loaded afresh, it does
    // nothing. For what runs later: queued calls, timers, the widgets' signals.
    template <class F> auto whileLoaded(F call) const
    {
        return [load = thisLoad(), call = std::move(call)] {
            if (load.current())
                call();
        };
    }

    // Reaching a control loads the window first (implicit load). A missing name or
    // index, or a control of another kind, fails at once, naming window and control.
    Control& control(std::string_view name, int index = -1);
    bool hasControl(std::string_view name, int index = -1);
    template <class T> T& find(std::string_view name, int index = -1);
    Image& image(std::string_view name, int index = -1) { return find<Image>(name, index); }
    Label& label(std::string_view name, int index = -1) { return find<Label>(name, index); }
    Line& line(std::string_view name, int index = -1) { return find<Line>(name, index); }
    PictureBox& pictureBox(std::string_view name, int index = -1) { return find<PictureBox>(name, index); }
    TextBox& textBox(std::string_view name, int index = -1) { return find<TextBox>(name, index); }
    PictureButton& button(std::string_view name, int index = -1) { return find<PictureButton>(name, index); }
    Timer& timer(std::string_view name, int index = -1) { return find<Timer>(name, index); }
    PrintDialog& printDialog(std::string_view name, int index = -1) { return find<PrintDialog>(name, index); }
    // Throws unless the layout holds such a control (any kind when none is given); loads
    // nothing.
    void requireStored(std::string_view name, int index, std::optional<Kind> kind) const;

    float width();
    float height();
    void setWidth(float twips);
    void setHeight(float twips);
    long backColor();
    void setBackColor(long colour);
    quintptr hDC();
    // The display's device capability through a device context; only LOGPIXELSX is known.
    int GetDeviceCaps(quintptr hdc, int index);
    QImage grabImage(); // the client area as displayed now
    // Prints the client area as displayed now: drawn afresh for the sheet, as large as fits
    // the printer's printable area, centred, at the printer's dots per inch.
    void PrintForm(Printer& printer);

    QWidget* widget(); // loads; for tests, printing and the desktop
    float twipsPerPixel() const;     // of its layout, whatever the zoom
    qreal devicePixelRatio() const; // of the screen the window is on
    qreal zoom() const { return m_host.zoom(); }
    bool runProgramKey(QKeyCombination key) { return m_host.runProgramKey(key); }
    void zoomBy(int direction) { m_host.zoomBy(direction); }

    // Raises an event on a control (nullptr: the window itself) through the dispatch
    // boundary. Used by the widgets, and by tests that drive handlers directly.
    void raiseEvent(Event event, const Control* target, const MouseArgs& args = {});
    void raiseEvent(Event event, std::string_view control, int index = -1, const MouseArgs& args = {});
    // A handler of the window that the widgets run (signals of a released load never do).
    std::function<void()> handlerFor(const Control& control, Event event);
    std::function<void()> shortcutHandler(const std::function<void()>& handler);
    bool hasHandler(Event event, std::string_view control) const;

    // Keyboard shortcut of the window that runs a handler through the dispatch boundary.
    // With a control named, it is that control's key: its tooltip and screen readers say it.
    void addShortcut(const QKeySequence& keys, std::function<void()> handler, std::string_view control = {});
    QStringList keysOf(const Control& control) const; // as the desktop writes them
    QString toolTipOf(const Control& control) const;  // with its first key: "Next (Alt+Right)"

    // Says what the window now shows or does to assistive technology: in order, one
    // utterance a second at most, what came meanwhile joined into the next (see
    // AnnouncementQueue).
    void announce(const QString& text, const QString& topic = {});
    QString lastAnnouncement() const; // what was said last in this load

    // What the window holds, in a line: what a screen reader says when it comes in front.
    // The stored window's description, else the words of its picture.
    virtual QString summary() const;

    void closeRequested();

    // For the widgets.
    const std::vector<std::unique_ptr<Control>>& controls() const;
    QColor background() const;
    Picture windowPicture() const;
    QSize pixelSize() const; // of the client area
    struct Key {
        QKeySequence keys;
        std::function<void()> handler;
        std::string control;
    };
    const std::vector<Key>& shortcuts() const { return m_shortcuts; }
    // The name a screen reader gives a control.
    QString accessibleName(const Control& control) const;

protected:
    virtual void Form_Load() {}
    // Watches the looks of the window's controls, for windows that describe them.
    virtual void controlChanged(const Control&) {}

    void bind(Event event, std::string_view control, Handler handler);
    void onClick(std::string_view control, std::function<void()> handler);
    void onClickIndexed(std::string_view control, std::function<void(int)> handler);

    // The program, as the windows' handlers are written against it.
    void DoEvents() { m_host.DoEvents(); }
    void End() { m_host.End(); }
    int MsgBox(const QString& prompt, int buttons, const QString& title) { return m_host.messageBox(prompt, buttons, title); }
    void Shell(const QString& command, int windowStyle) { m_host.desktop().shell(command, windowStyle); }
    Form& window(std::string_view name) const { return m_host.form(name); }
    WindowHost& host() const { return m_host; }

private:
    friend class Host;
    friend struct testing::Access;
    struct State;
    void enterHandler() { ++m_depth; }
    void leaveHandler();
    void releaseDying();
    void closeForEnd();
    void sayDue();
    void say(const QString& text); // to assistive technology and the host, now
    void rescale(); // its widgets, if it has them, at the program's zoom
    void setSpeechGap(long long ms);
    void scheduleSpeech();
    void changed(Control& control, const Change& change); // from the current load's controls
    Control* lookup(std::string_view name, int index); // loads; nullptr when missing
    // Throws what is wrong with the name: missing from the layout, or of another kind.
    [[noreturn]] void missing(std::string_view name, int index, std::optional<Kind> kind) const;

    WindowHost& m_host;
    const StoredWindow& m_layout;
    std::unique_ptr<State> m_state;
    std::vector<std::unique_ptr<State>> m_dying;
    std::map<std::pair<std::string, Event>, Handler> m_handlers;
    std::vector<Key> m_shortcuts;
    unsigned m_loads = 0; // how often it was loaded, for tests
    int m_depth = 0;
    long long m_speechGap = AnnouncementQueue::kGapMs;
};

template <class T> T& Form::find(std::string_view name, int index)
{
    Control* c = lookup(name, index);
    if (!c || c->kind() != T::kKind)
        missing(name, index, T::kKind);
    return static_cast<T&>(*c);
}

// A handler's way to one of its window's controls: name and kind are checked against the
// layout when the window object is made, and the control is found once per load.
template <class T> class Ref {
public:
    Ref(Form& form, std::string_view name, int index = -1) : m_form(form), m_name(name), m_index(index)
    {
        form.requireStored(name, index, T::kKind);
    }
    T& operator*() const { return get(); }
    T* operator->() const { return &get(); }
    // Loads the window, as any reach into it does.
    T& get() const
    {
        if (!m_control || !m_load.current()) {
            m_control = &m_form.find<T>(m_name, m_index);
            m_load = m_form.thisLoad();
        }
        return *m_control;
    }

private:
    Form& m_form;
    std::string m_name;
    int m_index;
    mutable T* m_control = nullptr;
    mutable LoadToken m_load;
};

} // namespace host
