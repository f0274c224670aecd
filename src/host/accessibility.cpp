/*
 * Installs the factory Qt asks for each object's accessibility interface: the stage, a window's
 * notice, that notice's note and the keys' list get interfaces here, and any other object is
 * handed to accessibleControl. The stage works out its children afresh on every query, so whatever
 * is shown or hidden between two queries shows up at once.
 */
#include "host/accessibility.h"

#include "host/accessible_controls.h"
#include "host/form_widget.h"
#include "host/keys_help.h"
#include "host/stage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QPointer>

namespace host {

namespace {

// The top-level window: the backdrop, named "Vantrel", holding the windows that are
// shown, the one in front first; before them a dialog drawn inside it (on Wayland) and the
// keys' list.
class StageAccessible : public QAccessibleWidget {
public:
    explicit StageAccessible(Stage* stage) : QAccessibleWidget(stage, QAccessible::Window) {}

    int childCount() const override { return int(windows().size()); }
    QAccessibleInterface* child(int index) const override
    {
        // An index outside the current list answers nullptr rather than failing.
        const QList<QWidget*> w = windows();
        return index >= 0 && index < w.size() ? QAccessible::queryAccessibleInterface(w[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QList<QWidget*> w = windows();
        // A null child matches nothing and gives -1.
        for (int i = 0; i < w.size(); ++i)
            if (child && child->object() == w[i])
                return i;
        return -1;
    }

private:
    QList<QWidget*> windows() const
    {
        QList<QWidget*> front;
        // Qt keeps the children back to front, so walking them in reverse puts the frontmost
        // first.
        const QObjectList& stack = widget()->children(); // back to front
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (auto* dialog = qobject_cast<QDialog*>(*it); dialog && !dialog->isHidden())
                front.push_back(dialog);
        if (QWidget* help = static_cast<const Stage*>(widget())->keysHelp())
            front.push_back(help);
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (auto* window = dynamic_cast<FormWidget*>(*it); window && !window->isHidden() && !window->fills())
                front.push_back(window);
        return front;
    }
};

// Where a window says what changes: a status bar whose one notification is named by what
// it says.
class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(NoticeWidget* notice) : QAccessibleWidget(notice, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<NoticeWidget*>(widget())->text() : QString();
    }
};

class NoteAccessible : public QAccessibleWidget {
public:
    // The notice is held by QPointer, so once it is deleted the note's name is empty rather than
    // read from a dangling pointer.
    NoteAccessible(QWidget* note, NoticeWidget* notice) : QAccessibleWidget(note, QAccessible::Notification), m_notice(notice)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && m_notice ? m_notice->text() : QString();
    }

private:
    QPointer<NoticeWidget> m_notice;
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (auto* notice = dynamic_cast<NoticeWidget*>(object))
        return new NoticeAccessible(notice);
    // A note is recognised by its parent being a notice whose note it is. The notice test comes
    // first, so a notice itself never takes this branch.
    if (auto* notice = dynamic_cast<NoticeWidget*>(object->parent()); notice && notice->note() == object)
        return new NoteAccessible(notice->note(), notice);
    if (auto* stage = dynamic_cast<Stage*>(object))
        return new StageAccessible(stage);
    if (auto* help = dynamic_cast<KeysHelp*>(object))
        return new QAccessibleWidget(help, QAccessible::Dialog, help->accessibleName());
    return accessibleControl(object);
}

} // namespace

void installAccessibility()
{
    // The static flag makes repeated calls install the factory only once.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(factory);
        installed = true;
    }
}

} // namespace host
