#pragma once

#include <QList>
#include <QString>

// A template the teacher can choose: its file and whether it is the teacher's own.
struct TVorlagenEintrag {
    QString Datei;
    bool Eigene = false;
    QString Name() const; // the file name without folder and extension
    bool operator==(const TVorlagenEintrag &) const = default;
};

// Where templates live: the ones the program brings (the report directory) and the
// teacher's own, which are saved to a folder of their own.
struct TVorlagenOrte {
    QString Mitgeliefert;
    QString Eigene;

    // A template saved back in place: one in the teacher's folder, or one elsewhere that
    // exists and may be written, but never one the program brings.
    bool IstEigene(const QString &aDatei) const;
    // The templates of both folders by name, the teacher's marked; a folder that is missing
    // adds none.
    QList<TVorlagenEintrag> Vorlagen() const;

    // Where the template file dialogs start: the folder a template was last opened from or
    // saved to in one of them. Saving never starts among the program's templates.
    QString Oeffnungsordner() const;
    QString Speicherordner() const;
    static void Benutzt(const QString &aDatei);
};
