// The rich text box: read-only text in a widget of its own, with a black border and a caret
// the keys move.
#pragma once

#include "host/control.h"

namespace host {

class TextBox final : public Control {
public:
    static constexpr Kind kKind = Kind::RichTextBox;
    static constexpr KindTraits kTraits{"a rich text box", 0};
    TextBox(ControlOwner& owner, const StoredControl& stored) : Control(owner, stored) {}
    const QString& text() const { return m_text; }
    void setText(const QString& text);

    int borderWidth() const override { return 1; }
    void paintBorder(QPainter& painter, QRect outer, int ring) const override;
    void makeWidget(ControlWidgets& widgets) override { setWidget(widgets.makeTextBox(*this)); }
    void showOn(ControlWidgets& widgets) const override;
    bool exposed() const override { return true; }

private:
    QString m_text;
};

} // namespace host
