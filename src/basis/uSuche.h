#pragma once

#include <QString>
#include <QStringList>

// Finding by typing: what the teacher types and the texts searched compare in one form,
// without letter case or accents, word by word.

// "Öztürk" -> "ozturk", "Weiß" -> "weiss": lower case, accents and umlaut dots dropped.
QString Suchform(QStringView aText);

// The words of a text in search form, split at spaces, commas, hyphens and brackets.
QStringList Suchwoerter(QStringView aText);

// A text's words match when every word typed begins one of them: "ozt" finds "Öztürk,
// Karim", "kar öz" too, "q1" the class Q1. Nothing typed matches every text.
class TSuchfilter {
public:
    explicit TSuchfilter(QStringView aEingabe) : FWoerter(Suchwoerter(aEingabe)) {}
    bool Leer() const { return FWoerter.isEmpty(); }
    bool Passt(const QStringList &aWoerter) const;

private:
    QStringList FWoerter;
};
