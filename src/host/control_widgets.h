// The widgets of the kinds of control that have one of their own beyond a container: the
// text box and the picture button; and where a window says what changes.
#pragma once

#include "host/form.h"

#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

namespace host {

// Where a window says what changes on it to assistive technology: a status bar holding one
// notification, shown anew for each utterance. Orca 43 speaks a notification as it is
// shown, and in a status bar without naming its role; a change of a name or a description
// reaches it from Qt 6.4 as the object instead of the text, and is dropped.
class NoticeWidget : public QWidget {
public:
    explicit NoticeWidget(QWidget* window);
    void say(const QString& text);
    QString text() const { return m_text; }
    QWidget* note() const { return m_note; }

private:
    QWidget* m_note;
    QString m_text;
};

// The rich text box: read-only here; pointer movement over it goes nowhere else.
class TextBoxWidget : public QTextEdit {
public:
    explicit TextBoxWidget(QWidget* parent);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A push button with a picture; Return and Space press it. Its focus ring lies outside it,
// painted by its container, as a bordered control's does.
class ButtonWidget : public QPushButton {
public:
    ButtonWidget(Form& form, QWidget* parent);
    Form& form() const { return m_form; }
    // As its icon: at the picture's size where that fits inside the bevel, else drawn
    // smaller from the picture's drawing, so that it is always seen whole.
    void showPicture(const Picture& picture);
    QSize faceFor(const Picture& picture) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Form& m_form;
    Picture m_picture;
};

} // namespace host
