/*
 * Runs user commands so that no exception leaves them. Each failure is caught, its message is
 * shown where it has one, and the command reports false.
 */
#include "uBefehl.h"

#include "uDlgHelper.h"
#include "uErrors.h"

#include <QAbstractButton>
#include <QAction>

bool BefehlAusfuehren(const std::function<void()> &aBefehl) {
    try {
        aBefehl();
        return true;
    } catch (const ESilentAbort &) {
        // a table without a separator ends the command without a word
    } catch (const EVeltarisError &e) {
        ShowError(e.Message());
    } catch (const std::exception &e) {
        // Any other exception shows its what() text, read as local 8-bit.
        ShowError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void BefehlVerbinden(QAction *aAktion, std::function<void()> aBefehl) {
    // The action is the connection's context, so the connection ends when the action is destroyed.
    QObject::connect(aAktion, &QAction::triggered, aAktion,
                     [befehl = std::move(aBefehl)] { BefehlAusfuehren(befehl); });
}

void BefehlVerbinden(QAbstractButton *aKnopf, std::function<void()> aBefehl) {
    QObject::connect(aKnopf, &QAbstractButton::clicked, aKnopf,
                     [befehl = std::move(aBefehl)] { BefehlAusfuehren(befehl); });
}
