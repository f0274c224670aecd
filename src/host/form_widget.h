// A window's client area for one load: the widget its view is, made with its controls'
// widgets, where its keys run and its focus goes.
#pragma once

#include "host/container_widget.h"
#include "host/control_widgets.h"
#include "host/repaints.h"

#include <QPointer>
#include <vector>

namespace host {

// A window's client area, made with its controls' widgets for one load: a child of the
// stage, centred in it at its own size (or filling it: the backdrop), stacked by Show and
// hidden by Hide.
class FormWidget final : public ContainerWidget, public FormView, public ControlWidgets {
public:
    FormWidget(Form& form, QWidget* stage);

    bool fills() const;
    QWidget* widget() override { return this; }
    void place() override; // centred in the stage, or filling it
    void backgroundChanged() override { QWidget::update(); }
    void showChange(const Control& control, const Change& change) override;
    void say(const QString& text) override { m_notice->say(text); }
    void rescale() override;
    NoticeWidget* notice() const { return m_notice; }
    // Set at the window's first showing: the stage has taken its title and icon.
    bool shownBefore() const { return m_shownBefore; }
    void setShownBefore() { m_shownBefore = true; }
    // The keyboard focus to the control that last had it here, else the one the layout
    // names, else the first in the keyboard order, else the window itself.
    void takeFocus();
    // The control's widget that took the focus when the window first came in front, until
    // the focus leaves it: a screen reader hears the window's summary with it.
    QWidget* arrival() const { return m_arrival; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab goes round this window's own controls, never into a window behind it.
    bool focusNextPrevChild(bool next) override;
    // Watches the stage for the update request after which it paints, and its own and its
    // controls' widgets for the window's keys.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The widgets its controls' kinds ask for, and what they show on them.
    QWidget* makeContainer(Control& box) override;
    QWidget* makeTextBox(Control& box) override;
    QWidget* makeButton(Control& button) override;
    QWidget* makeStandIn(Control& painted) override;
    QTimer* makeTimer(Control& timer) override;
    void showText(QWidget& widget, const QString& text) override;
    void showPicture(QWidget& widget, const Picture& picture) override;
    // Pushes a widget-backed control's geometry, visibility and state to its widget.
    void syncWidget(const Control& control);
    // Runs the window's handler for a key of it; false for any other key.
    bool runShortcut(const QKeyEvent* event);
    bool dialogOpen() const; // a modal dialog of the desktop's is open: keys go to it alone
    QWidget* firstInTabOrder() const;
    void arrangeWidgets();
    void notePictureChange(const Control& control, const Picture& shown);
    void markPictureChanges();
    void renderHeldPicture();
    // The widget a control lies in: its picture box's, or this window's.
    QWidget* containerOf(const Control& control);

    bool m_shownBefore = false;
    bool m_arrived = false; // it has given the focus to a control once
    NoticeWidget* m_notice;
    QPointer<QWidget> m_arrival;
    PictureRepaints m_repaints;
    // What the hidden images hold and is not rendered yet.
    std::vector<Picture> m_held;
};

} // namespace host
