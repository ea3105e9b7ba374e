// Who may read what the program writes: grade files hold pupils' personal data, so a save
// keeps the rights the teacher gave the file, a copy is no more open than its original,
// and a backup never follows a link someone planted in its place.

#include "uDateiHelfer.h"
#include "uDateien.h"
#include "uErrors.h"
#include "uSchreibfehler.h"
#include "uTestUmgebung.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#ifdef Q_OS_UNIX
#include <acl/libacl.h>
#include <cerrno>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TZugriff::TArt)

#ifdef Q_OS_UNIX
namespace {

constexpr uid_t Niemand = 65534;

QByteArray Name(const QString &aPfad) {
    return QFile::encodeName(aPfad);
}

void Anlegen(const QString &aPfad, const QByteArray &aInhalt, int aModus) {
    QFile datei(aPfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(aInhalt);
    datei.close();
    QCOMPARE(::chmod(Name(aPfad).constData(), mode_t(aModus)), 0);
}

// The ACL as text, with every entry; empty where the file has none beyond its mode.
QByteArray AclText(const QString &aPfad) {
    acl_t acl = ::acl_get_file(Name(aPfad).constData(), ACL_TYPE_ACCESS);
    if (!acl)
        return {};
    QByteArray text;
    if (::acl_equiv_mode(acl, nullptr) != 0) {
        char *roh = ::acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
        text = roh;
        ::acl_free(roh);
    }
    ::acl_free(acl);
    return text;
}

// Shared with one colleague ("nobody") and no one else, as a teacher does with setfacl.
bool MitAclTeilen(const QString &aPfad) {
    acl_t acl = ::acl_from_text("u::rw-,u:65534:r--,g::---,m::r--,o::---");
    const bool gesetzt = ::acl_set_file(Name(aPfad).constData(), ACL_TYPE_ACCESS, acl) == 0;
    ::acl_free(acl);
    return gesetzt;
}

} // namespace

class TstDateirechte : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestumgebungEinrichten();
        // As on a school computer: what the umask allows, everyone may read.
        ::umask(022);
    }

    // The mode of the file written, by the kind of access, what stood there and the file
    // it is made from (-1: none).
    void modus_data() {
        QTest::addColumn<TZugriff::TArt>("art");
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("quelle");
        QTest::addColumn<int>("erwartet");
        using A = TZugriff::TArt;
        QTest::newRow("neu ohne Quelle nach der umask") << A::WieBisher << -1 << -1 << 0644;
        QTest::newRow("neu aus einer privaten Notendatei") << A::WieBisher << -1 << 0600 << 0600;
        QTest::newRow("neu aus einer Datei der Gruppe") << A::WieBisher << -1 << 0640 << 0640;
        QTest::newRow("neu aus einer offenen Datei") << A::WieBisher << -1 << 0664 << 0644;
        QTest::newRow("ersetzt behält ihren Modus") << A::WieBisher << 0604 << 0600 << 0604;
        QTest::newRow("privat neu") << A::NurBesitzer << -1 << -1 << 0600;
        QTest::newRow("privat ersetzt eine offene") << A::NurBesitzer << 0644 << -1 << 0600;
        QTest::newRow("Kopie wie das Original") << A::KopieVon << -1 << 0640 << 0640;
        QTest::newRow("Kopie ersetzt eine offenere") << A::KopieVon << 0644 << 0600 << 0600;
    }
    void modus() {
        QFETCH(TZugriff::TArt, art);
        QFETCH(int, vorher);
        QFETCH(int, quelle);
        QFETCH(int, erwartet);
        QTemporaryDir ordner;
        const QString ziel = ordner.filePath(u"Export.csv"_s);
        const QString quellDatei = ordner.filePath(u"Noten.velt"_s);
        if (vorher >= 0)
            Anlegen(ziel, "alt", vorher);
        if (quelle >= 0)
            Anlegen(quellDatei, "Noten", quelle);
        WriteFileAtomically(ziel, "neu", {}, {art, quelle >= 0 ? quellDatei : QString()});
        QCOMPARE(DateiInhalt(ziel), QByteArray("neu"));
        QCOMPARE(DateiRechte(ziel), QString::number(erwartet, 8));
    }

    // A save and a backup keep the ACL a teacher shared the file with, and the user's own
    // extended attributes.
    void aclUndAttributeBleiben() {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"Noten.velt"_s);
        Anlegen(datei, "geteilt", 0640);
        if (!MitAclTeilen(datei))
            QSKIP("the file system here takes no ACL");
        const bool mitAttribut =
            ::setxattr(Name(datei).constData(), "user.veltaris.ablage", "Schrank 3", 9, 0) == 0;
        const QByteArray acl = AclText(datei);
        QVERIFY(acl.contains("user:65534:r--"));

        WriteFileAtomically(datei, "gesichert");
        const QString bak = datei + u".bak"_s;
        WriteFileAtomically(bak, "Sicherung", {}, TZugriff::KopieVon(datei));
        for (const QString &pfad : {datei, bak}) {
            QCOMPARE(AclText(pfad), acl);
            QCOMPARE(DateiModus(pfad) & 077,
                     mode_t(040)); // the mask, not the named user, is the group's
            if (mitAttribut) {
                char wert[16] = {};
                QCOMPARE(
                    ::getxattr(Name(pfad).constData(), "user.veltaris.ablage", wert, sizeof wert),
                    ssize_t(9));
                QCOMPARE(QByteArray(wert), QByteArray("Schrank 3"));
            }
        }
    }

    // Where the ACL cannot be carried over, the save stops and the file stays as it was,
    // rather than open to the group behind the teacher's back.
    void aclNichtUebertragbar() {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"Noten.velt"_s);
        Anlegen(datei, "geteilt", 0640);
        const TAufrufeZurueck zurueck;
        SchreibAufrufe().AttributeUebernehmen = [](int, const char *) {
            errno = ENOTSUP;
            return -1;
        };
        try {
            WriteFileAtomically(datei, "neu");
            QFAIL("the save must stop");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(u"Zugriffsrechte (ACL)"_s), qPrintable(e.Message()));
            QVERIFY2(e.Message().endsWith(u"Die bisherige Datei ist unverändert."_s),
                     qPrintable(e.Message()));
        }
        QCOMPARE(DateiInhalt(datei), QByteArray("geteilt"));
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // What stands where a backup goes, planted by someone else: it is refused, and nothing
    // outside the folder changes.
    void kopieUeberFremdes_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Link auf eine fremde Datei") << u"link"_s << u"Verweis (Link)"_s;
        QTest::newRow("Link ins Leere") << u"leer"_s << u"Verweis (Link)"_s;
        QTest::newRow("Datei eines anderen Benutzers") << u"fremd"_s << u"anderen Benutzer"_s;
        QTest::newRow("Ordner") << u"ordner"_s << u"keine gewöhnliche Datei"_s;
    }
    void kopieUeberFremdes() {
        QFETCH(QString, art);
        QFETCH(QString, meldung);
        QTemporaryDir ordner, kollege;
        const QString datei = ordner.filePath(u"Noten.velt"_s);
        const QString bak = datei + u".bak"_s;
        const QString beute = kollege.filePath(u"loot.velt"_s);
        Anlegen(datei, "Noten", 0600);
        if (art == u"link") {
            Anlegen(beute, "des Kollegen", 0666);
            QVERIFY(QFile::link(beute, bak));
        } else if (art == u"leer") {
            QVERIFY(QFile::link(beute, bak));
        } else if (art == u"fremd") {
            if (::geteuid() != 0)
                QSKIP("only root can give a file to another user");
            Anlegen(bak, "des Kollegen", 0666);
            QCOMPARE(::chown(Name(bak).constData(), Niemand, Niemand), 0);
        } else {
            QVERIFY(QDir().mkdir(bak));
        }
        try {
            WriteFileAtomically(bak, "Noten", u"Die Sicherungskopie kann nicht angelegt werden."_s,
                                TZugriff::KopieVon(datei));
            QFAIL("the backup must be refused");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().startsWith(u"Die Sicherungskopie kann nicht angelegt werden. "_s),
                     qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(meldung), qPrintable(e.Message()));
        }
        if (art == u"link")
            QCOMPARE(DateiInhalt(beute), QByteArray("des Kollegen"));
        if (art == u"leer")
            QVERIFY(!QFile::exists(beute));
        if (art == u"link" || art == u"leer")
            QVERIFY(QFileInfo(bak).isSymLink());
        if (art == u"fremd")
            QCOMPARE(DateiInhalt(bak), QByteArray("des Kollegen"));
        // No temporary file is left beside it.
        const QStringList reste =
            QDir(ordner.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .filter(u"Noten.velt.bak."_s);
        QVERIFY2(reste.isEmpty(), qPrintable(reste.join(u", "_s)));
    }

    // A save writes through a link the teacher made to the file it leads to, keeping the
    // link; a backup of a file reached through a link lies beside the link.
    void speichernDurchEigenenLink() {
        QTemporaryDir ordner;
        const QString echt = ordner.filePath(u"Ablage/Noten.velt"_s);
        QVERIFY(QDir().mkpath(ordner.filePath(u"Ablage"_s)));
        Anlegen(echt, "alt", 0600);
        const QString link = ordner.filePath(u"Noten.velt"_s);
        QVERIFY(QFile::link(echt, link));
        WriteFileAtomically(link, "neu");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(DateiInhalt(echt), QByteArray("neu"));
        QCOMPARE(DateiRechte(echt), u"600"_s);
    }
};
#else
class TstDateirechte : public QObject {
    Q_OBJECT

private slots:
    void unixRechte() {
        QSKIP("modes, ACLs, extended attributes and links of a Unix file system; on Windows "
              "the folder's ACL decides, and tst_dateien tries what Windows does instead");
    }
};
#endif

QTEST_GUILESS_MAIN(TstDateirechte)
#include "tst_dateirechte.moc"
