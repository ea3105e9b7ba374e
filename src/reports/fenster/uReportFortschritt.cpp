/*
 * A modal progress window that also serves as the engine's cancel question. Frage wraps Fragen in
 * a callback that the engine calls as it works. Fragen shows the window only after 400 ms and
 * refreshes it at most every 50 ms, letting events through so that "Abbrechen" can be clicked.
 * reject sets the flag, logs the cancel once and hides the window, and the next question answers
 * true.
 */
#include "uReportFortschritt.h"

#include "uLogfile.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr qint64 Verzoegerung = 400; // ms; a report done sooner shows no window at all
constexpr qint64 Takt = 50;          // ms; every update lets the window's events through

// A function-local static keeps the test hook until setBediener replaces or clears it.
TReportFortschritt::TBediener &Bediener() {
    static TReportFortschritt::TBediener bediener;
    return bediener;
}

QString StandText(const TReportStand &aStand) {
    switch (aStand.Art) {
    // Getan counts from zero, so the text names the record being worked on: Getan 0 with Gesamt 40
    // reads "Datensatz 1 von 40".
    case TReportStand::Datensaetze:
        return QStringLiteral("Der Report wird gesetzt: Datensatz %1 von %2")
            .arg(aStand.Getan + 1)
            .arg(aStand.Gesamt);
    case TReportStand::Seitenzaehlung:
        return QStringLiteral("Die Seiten werden gezählt: %1").arg(aStand.Getan);
    case TReportStand::Seiten:
        break;
    }
    return QStringLiteral("Seite %1 von %2").arg(aStand.Getan + 1).arg(aStand.Gesamt);
}

} // namespace

TReportFortschritt::TReportFortschritt(QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(QStringLiteral("frmReportFortschritt"));
    setWindowTitle(QStringLiteral("Report"));
    // The data and the template must not change under the report.
    setWindowModality(Qt::ApplicationModal);
    lbStand = new QLabel;
    lbStand->setObjectName(QStringLiteral("lbStand"));
    lbStand->setMinimumWidth(320);
    pbStand = new QProgressBar;
    pbStand->setObjectName(QStringLiteral("pbStand"));
    auto *abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    abbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    connect(abbrechen, &QPushButton::clicked, this, &TReportFortschritt::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbStand);
    layout->addWidget(pbStand);
    layout->addWidget(abbrechen, 0, Qt::AlignRight);
    // The clock starts with the window, so the delay counts from the start of the work.
    FSeit.start();
}

TAbbruchFrage TReportFortschritt::Frage() {
    return [this](const TReportStand &aStand) { return Fragen(aStand); };
}

void TReportFortschritt::setBediener(TBediener aBediener) {
    Bediener() = std::move(aBediener);
}

// The dialog is not closed with a result. The flag stays set, and a second press logs nothing
// more.
void TReportFortschritt::reject() {
    if (!FAbgebrochen)
        ProtokollZeile(QStringLiteral("Report abgebrochen."));
    FAbgebrochen = true;
    hide();
}

bool TReportFortschritt::Fragen(const TReportStand &aStand) {
    if (Bediener())
        Bediener()(*this, aStand);
    const qint64 jetzt = FSeit.elapsed();
    // Example: a question at 380 ms shows nothing. One at 420 ms shows the window, because
    // FGezeigt starts at -1, and the next update comes no sooner than 470 ms. Once cancelled, the
    // window is not brought back.
    if (!FAbgebrochen && jetzt >= Verzoegerung && jetzt - FGezeigt >= Takt) {
        FGezeigt = jetzt;
        Zeigen(aStand);
    }
    return FAbgebrochen;
}

void TReportFortschritt::Zeigen(const TReportStand &aStand) {
    lbStand->setText(StandText(aStand));
    // While the pages are counted their number is unknown: the bar only shows it works.
    pbStand->setRange(0, aStand.Gesamt);
    pbStand->setValue(aStand.Getan);
    if (!isVisible())
        show();
    // processEvents delivers the button click and Escape while the engine holds the thread;
    // without it reject could not run during the work.
    QCoreApplication::processEvents();
}
