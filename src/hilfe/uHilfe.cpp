#include "uHilfe.h"

#include "fmxHandbuch.h"
#include "fmxTastenkuerzel.h"
#include "uBefehl.h"
#include "uHilfeThemen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

bool IstF1(const QEvent &aEreignis) {
    const auto &taste = static_cast<const QKeyEvent &>(aEreignis);
    return taste.key() == Qt::Key_F1 && taste.modifiers() == Qt::NoModifier;
}

// A key goes to a window before its widget with the keyboard.
const QWidget *Widget(QObject *aEmpfaenger) {
    if (const auto *widget = qobject_cast<const QWidget *>(aEmpfaenger))
        return widget;
    if (const auto *fenster = qobject_cast<const QWindow *>(aEmpfaenger))
        return qobject_cast<const QWidget *>(fenster->focusObject());
    return nullptr;
}

} // namespace

THilfe::THilfe(QMainWindow &aFenster) : QObject(&aFenster), FFenster(aFenster) {
    qApp->installEventFilter(this);
}

void THilfe::HandbuchZeigen(const QWidget *aFokus) {
    ThemaZeigen(HilfeThema(aFokus));
}

TfrmHandbuch &THilfe::ThemaZeigen(const QString &aThema) {
    if (!FHandbuch)
        FHandbuch = new TfrmHandbuch(&FFenster);
    FHandbuch->Vorholen();
    // Once it is shown: the heading's place depends on the window's width.
    if (!aThema.isEmpty())
        FHandbuch->ThemaZeigen(aThema);
    return *FHandbuch;
}

TfrmTastenkuerzel &THilfe::TastenkuerzelZeigen() {
    if (!FTastenkuerzel) {
        FTastenkuerzel = new TfrmTastenkuerzel(FFenster);
        connect(FTastenkuerzel, &TfrmTastenkuerzel::GittertastenGewuenscht, this,
                [this] { ThemaZeigen(u"gittertasten"_s); });
    }
    FTastenkuerzel->Aktualisieren();
    FTastenkuerzel->Vorholen();
    return *FTastenkuerzel;
}

bool THilfe::eventFilter(QObject *aObjekt, QEvent *aEreignis) {
    if (aEreignis->type() == QEvent::ShortcutOverride && IstF1(*aEreignis)) {
        // The key stays with the widget that has the keyboard, whatever command of its
        // window has F1, so its press comes here in every window.
        aEreignis->accept();
        return true;
    }
    if (aEreignis->type() == QEvent::KeyPress && IstF1(*aEreignis)) {
        const QWidget *fokus = Widget(aObjekt);
        BefehlAusfuehren([&] { HandbuchZeigen(fokus); });
        return true;
    }
    return false;
}
