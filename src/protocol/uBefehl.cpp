#include "uBefehl.h"

#include "uDlgHelper.h"
#include "uErrors.h"

void BefehlAusfuehren(const std::function<void()> &aBefehl) {
    try {
        aBefehl();
    } catch (const ESilentAbort &) {
        // a table without a separator ends the command without a word
    } catch (const EVeltarisError &e) {
        ShowError(e.Message());
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
}
