/*
 * Asks the owner for a printer using this control's settings, and throws CancelError if none comes
 * back and cancelError is set.
 */
#include "host/print_dialog.h"

#include "host/error.h"

namespace host {

std::unique_ptr<Printer> PrintDialog::showPrinter()
{
    auto printer = m_owner.print(m_settings);
    if (!printer && m_settings.cancelError)
        throw CancelError();
    return printer;
}

} // namespace host
