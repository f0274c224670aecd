// A label: a line or paragraph of text painted by its container, which takes the
// pointer's events; it may size itself to its text.
#pragma once

#include "host/control.h"

namespace host {

class Label final : public Control {
public:
    static constexpr Kind kKind = Kind::Label;
    static constexpr KindTraits kTraits{"a label", kPointerEvents | kKeyboardEvents};
    Label(ControlOwner& owner, const StoredControl& stored);
    const QString& caption() const { return m_caption; }
    QColor textColour() const { return m_fore; }

    bool isLightweight() const override { return true; }
    bool takesMouse() const override { return visible(); }
    void paint(QPainter& painter) const override;
    Role role(bool) const override { return Role::Text; }
    bool exposed() const override { return true; }
    QString ownName() const override { return m_caption; }

private:
    QColor m_fore;
    QString m_caption;
};

} // namespace host
