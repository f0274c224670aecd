// The print dialog component: its settings, and the dialog it opens; nothing to see.
#pragma once

#include "host/control.h"

namespace host {

class PrintDialog final : public Control {
public:
    static constexpr Kind kKind = Kind::PrintDialog;
    static constexpr KindTraits kTraits{"a print dialog", 0};
    PrintDialog(ControlOwner& owner, const StoredControl& stored) : Control(owner, stored) {}
    PrintSettings& settings() { return m_settings; }
    // Opens the print dialog (the dialog action 5). Returns the chosen printer; Cancel
    // throws CancelError when cancelError is set and returns nullptr otherwise.
    std::unique_ptr<Printer> showPrinter();

private:
    PrintSettings m_settings;
};

} // namespace host
