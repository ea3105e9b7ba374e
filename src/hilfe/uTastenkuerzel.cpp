#include "uTastenkuerzel.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Without the access letter's "&"; "&&" stands for an "&" that is shown.
QString Ohne(const QString &aText) {
    QString text = aText;
    text.replace(u"&&"_s, QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    return text;
}

class TSammlung {
public:
    void Menue(const QString &aMenue, const QMenu &aInhalt) {
        for (QAction *aktion : aInhalt.actions()) {
            if (const QMenu *unter = aktion->menu())
                Menue(aMenue, *unter);
            else
                Aufnehmen(aMenue, *aktion);
        }
    }
    void Aufnehmen(const QString &aMenue, const QAction &aAktion) {
        if (aAktion.shortcuts().isEmpty() || FGesehen.contains(&aAktion))
            return;
        FGesehen.insert(&aAktion);
        QStringList tasten;
        for (const QKeySequence &taste : aAktion.shortcuts())
            tasten.append(taste.toString(QKeySequence::NativeText));
        // The icon text names the command without what it would undo now ("Rückgängig").
        FListe.append({aMenue, Ohne(aAktion.iconText()), tasten.join(u", "_s)});
    }
    // The actions of aObjekt and its children; another window that belongs to it (the
    // manual, a menu) has its own.
    void Kinder(const QString &aMenue, const QObject &aObjekt) {
        for (const QObject *kind : aObjekt.children()) {
            if (const auto *widget = qobject_cast<const QWidget *>(kind);
                widget && widget->isWindow())
                continue;
            if (const auto *aktion = qobject_cast<const QAction *>(kind))
                Aufnehmen(aMenue, *aktion);
            Kinder(aMenue, *kind);
        }
    }
    QList<TTastenkuerzel> FListe;

private:
    QSet<const QAction *> FGesehen;
};

} // namespace

QList<TTastenkuerzel> Tastenkuerzel(const QMainWindow &aFenster) {
    TSammlung sammlung;
    if (const QMenuBar *leiste = aFenster.menuBar())
        for (const QAction *eintrag : leiste->actions())
            if (const QMenu *menue = eintrag->menu())
                sammlung.Menue(Ohne(menue->title()), *menue);
    sammlung.Kinder(u"Weitere Befehle"_s, aFenster);
    return sammlung.FListe;
}
