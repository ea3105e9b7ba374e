#pragma once

#include <QGroupBox>
#include <QString>

class QRadioButton;

// What a print or an export covers.
enum class TUmfang { Kurs, Schueler, Alle };

// The course and the pupil the window shows, by name; an empty name is not offered.
struct TUmfangAngebot {
    QString Kurs;
    QString Schueler;
    // What is chosen first: the pupil in the pupil view, else the course shown, else all.
    TUmfang Vorgabe = TUmfang::Alle;
};

// "Umfang": only the course shown, only the pupil shown, or all, as far as offered.
class TUmfangGruppe : public QGroupBox {
    Q_OBJECT

public:
    // aAlle: what "all" means here ("alle Kurse, ein Blatt je Kurs").
    TUmfangGruppe(const TUmfangAngebot &aAngebot, const QString &aAlle, QWidget *aParent = nullptr);

    TUmfang Wahl() const;
    // A choice not offered falls back to all.
    void setWahl(TUmfang aWahl);

private:
    QRadioButton *rbKurs = nullptr, *rbSchueler = nullptr, *rbAlle = nullptr;
};
