#pragma once

#include "uReportAbbruch.h"

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

class QLabel;
class QProgressBar;

// How far a report being laid out or written has got, with "Abbrechen": shown once the
// work takes longer than a moment. Cancelled, the work stops at the next record or page
// (EAbgebrochen, which no message follows) and the protocol notes it. Lives as long as the
// work it watches.
class TReportFortschritt : public QDialog {
    Q_OBJECT

public:
    explicit TReportFortschritt(QWidget *aOwner);

    // What the engine asks; valid while this window lives.
    TAbbruchFrage Frage();

    // Tests take the place of the person: while set, aBediener gets the window at every
    // question, before it answers (and may press "Abbrechen").
    using TBediener = std::function<void(TReportFortschritt &, const TReportStand &)>;
    static void setBediener(TBediener aBediener);

    // Escape and the close box stop the report, as "Abbrechen" does.
    void reject() override;

private:
    bool Fragen(const TReportStand &aStand);
    void Zeigen(const TReportStand &aStand);

    QLabel *lbStand = nullptr;
    QProgressBar *pbStand = nullptr;
    QElapsedTimer FSeit;
    qint64 FGezeigt = -1; // ms, when the window was last brought up to date
    bool FAbgebrochen = false;
};
